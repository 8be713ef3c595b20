#pragma once
// The app's fixed values. AppUrl is a setting (the store page differs per build), read
// from the phone's settings; everything else is a constant.
#include <cstdint>
#include <string>

class DefineValues {
public:
    static constexpr const char* OsName = "Android";
    static constexpr const char* JyosekiDirectoryPath = "JyosekiCSV";
    static constexpr const char* SplitChar = "/";
    static constexpr int GridLength = 8;
    static constexpr int TurnEndWait = 400;  // milliseconds after each applied move
    static constexpr int MaxPracticeLevel = 100;
    static constexpr int OnePageVisualizeButtonAmount = 12;

    // The app's store page: the phone's "store.url" setting (its default when the phone
    // has no settings installed).
    static std::string AppUrl();
    // "/" + JyosekiDirectoryPath: appended to the private data folder for the book files.
    static const std::string& MergedPath();

    // A side seen from the local player.
    enum class PlayerSide : std::int32_t { Me = 0, Other = 1, None = 2, Undefined = 3 };

    // Own discs at the end of a won practice game: fewer than TwoStarCount earn one star.
    struct Grade {
        static constexpr int TwoStarCount = 44;
        static constexpr int ThreeStarCount = 55;
    };
};
