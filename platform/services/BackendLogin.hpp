#pragma once
// The game-backend service, used only to log in with a custom id. The answer
// arrives later, on the main thread, through one of the two handlers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Dispatcher;

struct BackendLoginResult {
    std::string playerId;
};

struct BackendError {
    std::string reportText;
};

class BackendLogin {
public:
    using SuccessHandler = std::function<void(const BackendLoginResult&)>;
    using FailureHandler = std::function<void(const BackendError&)>;

    virtual ~BackendLogin() = default;
    // The title every later request goes to.
    virtual void configure(std::string titleId) = 0;
    virtual void loginWithCustomId(std::string customId, bool createAccount, SuccessHandler onSuccess,
                                   FailureHandler onFailure) = 0;
};

// Gives each custom id of a title a stable player id; failures can be injected.
class StandInBackendLogin final : public BackendLogin {
public:
    struct Call {
        std::string titleId;
        std::string customId;
        bool createAccount = false;
    };

    explicit StandInBackendLogin(std::shared_ptr<Dispatcher> dispatcher);

    void configure(std::string titleId) override { _titleId = std::move(titleId); }
    void loginWithCustomId(std::string customId, bool createAccount, SuccessHandler onSuccess,
                           FailureHandler onFailure) override;

    // --- for tests ---
    const std::string& titleId() const { return _titleId; }
    const std::vector<Call>& calls() const { return _calls; }
    // The next logins fail with this report text (-1: until changed).
    void failLogins(int times, std::string reportText);

private:
    std::shared_ptr<Dispatcher> _dispatcher;
    std::string _titleId;
    std::vector<Call> _calls;
    std::map<std::string, std::string> _accounts;  // title + custom id -> player id
    int _failures = 0;
    std::string _failureText;
};

}  // namespace platform
