#pragma once
#include <cstdint>

// The server's code of a game's outcome in the form field "result".
enum class ResultVariety : std::int32_t { BlackWin = 1, WhiteWin = 2, Even = 3 };
