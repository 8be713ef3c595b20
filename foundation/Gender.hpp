#pragma once
#include <cstdint>

// The player's gender inside the app (preference "gender").
enum class Gender : std::int32_t { UnDefined = -1, Male = 0, Female = 1 };

// The server's gender id.
enum class GenderApiVariety : std::int32_t { None = 1, Male = 2, Female = 3 };
