#pragma once
#include "platform/runtime/SceneManager.hpp"

namespace RecordSelect::Select {

inline constexpr const char* RecordSelectSceneName = "RecordSelect";
void RegisterRecordSelectScene(platform::SceneManager& scenes);

}  // namespace RecordSelect::Select
