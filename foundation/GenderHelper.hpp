#pragma once
#include "foundation/Gender.hpp"

class GenderHelper {
public:
    // value + 2; ArgumentOutOfRangeError ("value") outside -1..1.
    static GenderApiVariety ToGenderInServer(Gender value);
    // value - 2; ArgumentOutOfRangeError ("value") outside 1..3.
    static Gender ToGenderInClient(GenderApiVariety value);
};
