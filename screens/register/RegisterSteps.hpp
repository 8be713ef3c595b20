#pragma once
// The wizard's steps as the panels implement them. In every step ok true is a move
// forward, ok false a move back.
#include <string>
#include <utility>

#include "foundation/Gender.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"
#include "screens/register/RegisterInfo.hpp"

namespace Register {

class IRegisterName {
public:
    virtual ~IRegisterName() = default;
    virtual platform::Task<std::pair<bool, std::string>> Register(bool canBack, platform::CancellationToken ct) = 0;
};

class IRegisterGender {
public:
    virtual ~IRegisterGender() = default;
    virtual platform::Task<std::pair<bool, Gender>> Register(bool canBack, platform::CancellationToken ct) = 0;
};

// Runs the registration with the answers collected so far.
class ICallRegister {
public:
    virtual ~ICallRegister() = default;
    virtual platform::Task<bool> IgniteRegister(platform::CancellationToken ct) = 0;
};

class IRegisterCheck {
public:
    virtual ~IRegisterCheck() = default;
    // True once registered and the user pressed the final button; false = back.
    virtual platform::Task<bool> Check(DataType::RegisterInfo registerInfo, ICallRegister& callRegister,
                                       platform::CancellationToken ct) = 0;
};

}  // namespace Register
