/*
 * Declares the call that registers the rankings scene with a scene manager.
 */
#pragma once
#include "platform/runtime/SceneManager.hpp"

namespace Ranking {

void RegisterRankingScene(platform::SceneManager& scenes);

}  // namespace Ranking
