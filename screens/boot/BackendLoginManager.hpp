#pragma once
// The one login to the game-backend service: a custom id (the account's uuid) that
// creates the backend account when missing. Fire and forget; no retry.
#include <string>

#include "platform/services/BackendLogin.hpp"

namespace PreBoot {

class BackendLoginManager {
public:
    // Sent to the analytics service after a successful backend login.
    static constexpr const char* LoginEventName = "GameBackendLogin";
    static constexpr const char* PlayerIdParameterName = "GameBackendPlayerId";

    static BackendLoginManager& Instance();

    void backendLogin(const std::string& uuid);
    static void OnLoginSuccess(const platform::BackendLoginResult& result);
    static void OnLoginFailure(const platform::BackendError& error);

private:
    std::string _titleId;
};

}  // namespace PreBoot
