#pragma once
// The fields of an outside engine's "STATUS" reply: key=value pieces
// separated by ";". A repeated key keeps its first place and takes the last
// value; pieces without exactly one "=" are ignored.

#include "engine/AbstractAIModule.hpp"

#include <string>

namespace Control::AIModule {

AnalyzeRecord parseStatus(const std::string& text);
// The value of key, or null.
const std::string* statusField(const AnalyzeRecord& fields, const std::string& key);

}  // namespace Control::AIModule
