#pragma once
// The scene "ViewGame": the replay viewer (two player banners, the board,
// the move counter, four step buttons and the return button) with the result
// panel laid over it. Object paths for tests and the driver:
// "Canvas/Board/a1".."h8" (each with "Stone" and "LastMove"),
// "Canvas/LeftBanner/{Name,Count,Color}", "Canvas/RightBanner/...",
// "Canvas/Controls/{Return,First,Prev,Next,Last,Turn}",
// "Result/Display/Card/{Win,Lose,Draw,MyCount,OtherCount,OtherName}",
// "Result/Display/Card/Practice/{Level,Stars/Full,Unlock}",
// "Result/Display/Card/Rate/{Before,After,Change}",
// "Result/Display/Card/SingleMenu/{Next,Retry,Replay,Board,LevelSelect}",
// "Result/Display/Card/PvpMenu/{ReMatch,Replay,Board,Home}", "Result/InputGuard".

namespace platform {
class Scene;
class SceneManager;
}  // namespace platform

namespace ViewGame {

void BuildViewGameScene(platform::Scene& scene);
int RegisterViewGameScene(platform::SceneManager& scenes);

}  // namespace ViewGame
