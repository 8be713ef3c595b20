#pragma once
// On a button: a click opens the web address set in the scene data.
#include <string>

#include "platform/runtime/Component.hpp"

class OpenUrlButton : public platform::Component {
public:
    explicit OpenUrlButton(std::string url) : _url(std::move(url)) {}

protected:
    // Throws std::logic_error when the object has no button (a scene-data mistake).
    void onStart() override;

private:
    std::string _url;
};
