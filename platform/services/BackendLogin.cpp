/*
 * Simulates logins against an in-memory account table. loginWithCustomId() settles the outcome
 * during the call, then posts the matching handler to the dispatcher, so neither handler runs
 * inside that code. Failures set by failLogins() come before every other check and leave the
 * accounts untouched.
 */
#include "platform/services/BackendLogin.hpp"

#include "platform/runtime/Dispatcher.hpp"

#include <cstdio>
#include <optional>

namespace platform {

StandInBackendLogin::StandInBackendLogin(std::shared_ptr<Dispatcher> dispatcher) : _dispatcher(std::move(dispatcher)) {}

void StandInBackendLogin::failLogins(int times, std::string reportText)
{
    _failures = times;
    _failureText = std::move(reportText);
}

void StandInBackendLogin::loginWithCustomId(std::string customId, bool createAccount, SuccessHandler onSuccess,
                                            FailureHandler onFailure)
{
    _calls.push_back({_titleId, customId, createAccount});

    std::optional<BackendError> error;
    std::string playerId;
    // The separator keeps pairs apart: without it, title "ab" with id "c" and title "a" with id
    // "bc" would share one account.
    const std::string account = _titleId + '\n' + customId;
    if (_failures != 0) {
        // A count of 2 fails two logins and stops at 0; a negative count is never lowered, so it
        // lasts.
        if (_failures > 0) --_failures;
        error = BackendError{_failureText};
    } else if (_titleId.empty()) {
        error = BackendError{"The title id is not set."};
    } else if (customId.empty()) {
        error = BackendError{"The custom id is empty."};
    } else if (auto it = _accounts.find(account); it != _accounts.end()) {
        playerId = it->second;
    } else if (!createAccount) {
        error = BackendError{"No account for this custom id."};
    } else {
        char id[17];
        // Multiplying by an odd number modulo 2^64 gives different counts different ids: the first
        // account gets 9E3779B97F4A7C15, the second 3C6EF372FE94F82A. Sixteen digits and the
        // terminator fill the buffer.
        std::snprintf(id, sizeof id, "%016llX",
                      static_cast<unsigned long long>(_accounts.size() + 1) * 0x9E3779B97F4A7C15ull);
        playerId = _accounts[account] = id;
    }

    if (error)
        _dispatcher->post([onFailure = std::move(onFailure), e = *error] {
            if (onFailure) onFailure(e);
        });
    else
        _dispatcher->post([onSuccess = std::move(onSuccess), r = BackendLoginResult{playerId}] {
            if (onSuccess) onSuccess(r);
        });
}

}  // namespace platform
