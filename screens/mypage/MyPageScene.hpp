/*
 * Declares the function that adds My Page to the scene manager.
 */
#pragma once
#include "platform/runtime/SceneManager.hpp"

namespace MyPage {

void RegisterMyPageScene(platform::SceneManager& scenes);

}  // namespace MyPage
