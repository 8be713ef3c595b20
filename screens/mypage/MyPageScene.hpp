#pragma once
#include "platform/runtime/SceneManager.hpp"

namespace MyPage {

inline constexpr const char* MyPageSceneName = "MyPage";
void RegisterMyPageScene(platform::SceneManager& scenes);

}  // namespace MyPage
