/*
 * Builds the error texts, such as "Value cannot be null. (Parameter 'name')", and keeps the
 * parameter name for callers.
 */
#include "foundation/ArgumentErrors.hpp"

ArgumentError::ArgumentError(const std::string& message, std::string paramName)
    : std::invalid_argument(message + " (Parameter '" + paramName + "')"), _paramName(std::move(paramName))
{}

ArgumentNullError::ArgumentNullError(std::string paramName)
    : ArgumentError("Value cannot be null.", std::move(paramName))
{}

// Derives from std::out_of_range, so a handler for ArgumentError does not catch it.
ArgumentOutOfRangeError::ArgumentOutOfRangeError(std::string paramName, std::int64_t actualValue)
    : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName +
                        "')\nActual value was " + std::to_string(actualValue) + "."),
      _paramName(std::move(paramName)),
      _actualValue(actualValue)
{}
