#pragma once
// A player as the screens show him. Immutable after construction, except the
// profile's avatar id: callers fill that in after a server reply, which carries no
// avatar. The profile is shared (a reference), so setting the
// avatar on one holder's profile is seen by every holder; it may be absent.
#include <cstdint>
#include <memory>
#include <string>

class UserData {
public:
    class Profile {
    public:
        // The rating of a new account, and the one shown when nothing gives another.
        static constexpr float DefaultRate = 1500.0f;

        Profile(std::int32_t win, std::int32_t lose, std::int32_t even, float rate, std::int32_t avatarId);
        // (0, 0, 0, 1500, -1): the profile used when nothing is known about a player.
        static Profile Unknown();

        std::int32_t Win() const { return _win; }
        std::int32_t Lose() const { return _lose; }
        std::int32_t Even() const { return _even; }
        float Rate() const { return _rate; }
        std::int32_t AvatarId() const { return _avatarId; }
        void SetAvatarId(std::int32_t avatarId) { _avatarId = avatarId; }

        // Win + Lose + Even; counts come from the server, so the sum saturates instead
        // of overflowing.
        std::int32_t BattleCount() const;
        // 0 without games, else Win * 100 / BattleCount.
        float WinPercent() const;

    private:
        std::int32_t _win;
        std::int32_t _lose;
        std::int32_t _even;
        float _rate;
        std::int32_t _avatarId;
    };

    UserData(std::string uuid, std::string name, std::shared_ptr<Profile> profile);

    const std::string& Uuid() const { return _uuid; }
    const std::string& Name() const { return _name; }
    // May be null.
    const std::shared_ptr<Profile>& UserProfile() const { return _profile; }

private:
    std::string _uuid;
    std::string _name;
    std::shared_ptr<Profile> _profile;
};
