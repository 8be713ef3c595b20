/*
 * Logs a player in and, when the server rejects the token, recovers a new one and tries again.
 * LogIn hands its arguments to a coroutine that alternates login and recovery requests, carrying
 * the current token from one round to the next. A success, a failure other than 401, a failed
 * recovery or the end of the tries finishes it.
 */
#include "foundation/net/CertificateProcess.hpp"

#include "foundation/AnalyticsParameterSender.hpp"
#include "foundation/ApiSendKey.hpp"
#include "foundation/net/AccountReceiveData.hpp"
#include "foundation/net/ApiRequest.hpp"

namespace Network::Api {

namespace {

constexpr std::int64_t Unauthorized = 401;

// Parameters are taken by value because the coroutine frame must own them across each co_await;
// references could dangle once the caller returns.
platform::Task<LogInResult> LogInFlow(std::shared_ptr<ISendRequest> sender, int timeout, std::string uuid,
                                      std::optional<std::string> token, std::string recoverPass, int maxTryCount,
                                      platform::CancellationToken ct)
{
    std::optional<std::string> current = std::move(token);
    // With maxTryCount 2 and 401 to both logins, the sequence is login, recovery, login, recovery,
    // then failure. With 0 nothing is sent and the result is a failure.
    for (int tryCount = 0; tryCount < maxTryCount; ++tryCount) {
        Form loginForm;
        loginForm.emplace_back(ApiSendKey::UuidKey, uuid);
        const NetworkResponse<LoginReceiveData> login = co_await SendApiRequest<LoginReceiveData>(
            sender, CertificateProcess::LoginAction, std::move(loginForm), true, timeout, current, ct);
        // Just 401 leads to recovery; a 500, for example, ends the flow at once without another
        // try.
        if (login.responseCode() != Unauthorized) {
            if (login.IsSucceed()) co_return LogInResult{true, login.receiveData()->token};
            co_return LogInResult{};
        }

        AnalyticsParameterSender report(CertificateProcess::UnauthorizedEvent);
        report.AddParameter(platform::AnalyticsParameter::text("Uuid", uuid));
        report.Send();

        Form recoveryForm;
        recoveryForm.emplace_back(ApiSendKey::UuidKey, uuid);
        recoveryForm.emplace_back(ApiSendKey::RecoveryPasswordKey, recoverPass);
        const NetworkResponse<TokenReceiveData> recovery = co_await SendApiRequest<TokenReceiveData>(
            sender, CertificateProcess::RecoveryTokenAction, std::move(recoveryForm), false, timeout, std::nullopt, ct);
        // Without a new token, another login would repeat the rejected one, so the flow stops
        // here.
        if (!recovery.IsSucceed()) co_return LogInResult{};
        current = recovery.receiveData()->token;
    }
    co_return LogInResult{};
}

}  // namespace

CertificateProcess::CertificateProcess(std::shared_ptr<ISendRequest> sendRequest, int timeoutLimit)
    : _sendRequest(std::move(sendRequest)), _timeoutLimit(timeoutLimit)
{}

platform::Task<LogInResult> CertificateProcess::LogIn(std::string uuid, std::optional<std::string> token,
                                                      std::string recoverPass, int maxTryCount,
                                                      platform::CancellationToken ct)
{
    return LogInFlow(_sendRequest, _timeoutLimit, std::move(uuid), std::move(token), std::move(recoverPass),
                     maxTryCount, std::move(ct));
}

}  // namespace Network::Api
