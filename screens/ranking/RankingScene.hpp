#pragma once
#include "platform/runtime/SceneManager.hpp"

namespace Ranking {

inline constexpr const char* RankingSceneName = "Ranking";
void RegisterRankingScene(platform::SceneManager& scenes);

}  // namespace Ranking
