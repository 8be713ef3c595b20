/*
 * Declares the call that registers the match records scene.
 */
#pragma once
#include "platform/runtime/SceneManager.hpp"

namespace RecordSelect::Select {

void RegisterRecordSelectScene(platform::SceneManager& scenes);

}  // namespace RecordSelect::Select
