#pragma once
// The names of the game's scenes, each defined here once; every load, check
// and registration uses these. All lists them for the check that each one is
// a registered scene.

#include <array>

namespace SceneNames {

inline constexpr const char* Boot = "Boot";
inline constexpr const char* Register = "Register";
inline constexpr const char* Top = "Top";
inline constexpr const char* LevelSelect = "LevelSelect";
inline constexpr const char* GameMain = "GameMain";
inline constexpr const char* ViewGame = "ViewGame";
inline constexpr const char* Matching = "Matching";
inline constexpr const char* MyPage = "MyPage";
inline constexpr const char* RecordSelect = "RecordSelect";
inline constexpr const char* Ranking = "Ranking";

inline constexpr std::array All{Boot,     Register, Top,    LevelSelect,  GameMain,
                                ViewGame, Matching, MyPage, RecordSelect, Ranking};

}  // namespace SceneNames
