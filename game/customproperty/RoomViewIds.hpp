#pragma once
// The remote-call endpoints of the two online scenes. Both phones build the
// same scenes, so an id names the same object on each.

#include <cstdint>

namespace CustomProperty {

constexpr std::int32_t MatchingViewId = 1;
constexpr std::int32_t GameMainViewId = 2;

}  // namespace CustomProperty
