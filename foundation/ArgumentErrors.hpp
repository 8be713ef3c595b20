#pragma once
// The argument errors the app raises for programming errors (a value outside an
// enumeration, a missing argument, a malformed version text). Each names the
// parameter, as callers and tests rely on it.
#include <cstdint>
#include <stdexcept>
#include <string>

class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName);
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName);
};

class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, std::int64_t actualValue);
    const std::string& ParamName() const { return _paramName; }
    std::int64_t ActualValue() const { return _actualValue; }

private:
    std::string _paramName;
    std::int64_t _actualValue;
};
