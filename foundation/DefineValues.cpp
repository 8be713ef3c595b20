#include "foundation/DefineValues.hpp"

#include "foundation/PhoneSettings.hpp"

std::string DefineValues::AppUrl()
{
    return PhoneSettings::Current().storeUrl;
}

const std::string& DefineValues::MergedPath()
{
    // Immutable once built, so one copy serves every phone.
    static const std::string merged = std::string(SplitChar) + JyosekiDirectoryPath;
    return merged;
}
