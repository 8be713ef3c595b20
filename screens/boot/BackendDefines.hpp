#pragma once
// The game-backend title of this build. Reading Instance() the first time on a phone
// writes the title id (the "backend.title_id" setting) into the backend client, so
// every later request goes to that title.
#include <string>

namespace PreBoot {

class BackendDefines {
public:
    static BackendDefines& Instance();

    const std::string& TitleId() const { return _titleId; }
    void TitleId(std::string titleId) { _titleId = std::move(titleId); }

private:
    std::string _titleId;
};

}  // namespace PreBoot
