#pragma once
// The app-wide settings: the sound and bot-match switches and the ranking
// list last shown, kept in the preferences, and the read-only resource pack.
// One per phone, in its slots; each setter stores the preference and saves
// the store at once.

#include "game/ranking/ViewRankingType.hpp"
#include "game/settings/UseResourcesPack.hpp"

#include <memory>

namespace SetUpApp {

class GameEnvironment {
public:
    // The stored forms of the two switches.
    static constexpr int True = 1;
    static constexpr int False = 0;
    static constexpr const char* ResourcePackPath = "game/UseResourcesPack";

    GameEnvironment(bool canPlaySound, bool enableBotMatch, Ranking::DataType::ViewRankingType viewRankingType,
                    SettingData::UseResourcesPack resourcesPack);

    // Reads the preferences and the pack of the current phone and makes the
    // result its instance. A missing pack raises std::runtime_error
    // "Resources.Load Failed!" and stores nothing.
    static std::shared_ptr<GameEnvironment> Create();
    // The current phone's instance, made by Create when there is none.
    static std::shared_ptr<GameEnvironment> instance();

    bool canPlaySound() const { return _canPlaySound; }
    void canPlaySound(bool value);
    bool enableBotMatch() const { return _enableBotMatch; }
    void enableBotMatch(bool value);
    Ranking::DataType::ViewRankingType viewRankingType() const { return _viewRankingType; }
    void viewRankingType(Ranking::DataType::ViewRankingType value);

    const SettingData::UseResourcesPack& ResourcesPack() const { return _resourcesPack; }

private:
    bool _canPlaySound;
    bool _enableBotMatch;
    Ranking::DataType::ViewRankingType _viewRankingType;
    SettingData::UseResourcesPack _resourcesPack;
};

}  // namespace SetUpApp
