#pragma once
// A bot's search depth, at most maxDepth; 0 when no depth is allowed.

namespace Matching::BotDepth {

class IGetBotDepth {
public:
    virtual ~IGetBotDepth() = default;
    virtual int Get(int maxDepth) = 0;
};

}  // namespace Matching::BotDepth
