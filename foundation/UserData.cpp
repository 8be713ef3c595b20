/*
 * Holds a player's record and derives the game count and win percentage from it on request, with
 * WinPercent dividing by the saturated BattleCount.
 */
#include "foundation/UserData.hpp"

#include <algorithm>
#include <limits>

UserData::Profile::Profile(std::int32_t win, std::int32_t lose, std::int32_t even, float rate, std::int32_t avatarId)
    : _win(win), _lose(lose), _even(even), _rate(rate), _avatarId(avatarId)
{}

UserData::Profile UserData::Profile::Unknown()
{
    return Profile(0, 0, 0, DefaultRate, -1);
}

std::int32_t UserData::Profile::BattleCount() const
{
    // Widening the first operand makes the whole sum 64-bit: 2147483647 + 1 + 0 gives 2147483648,
    // which clamps to 2147483647.
    const std::int64_t sum = std::int64_t{_win} + _lose + _even;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

float UserData::Profile::WinPercent() const
{
    const std::int32_t count = BattleCount();
    // A negative sum also ends here, so the divisor below is at least 1.
    if (count < 1) return 0.0f;
    return static_cast<float>(static_cast<double>(static_cast<float>(_win)) * 100.0 /
                              static_cast<double>(static_cast<float>(count)));
}

UserData::UserData(std::string uuid, std::string name, std::shared_ptr<Profile> profile)
    : _uuid(std::move(uuid)), _name(std::move(name)), _profile(std::move(profile))
{}
