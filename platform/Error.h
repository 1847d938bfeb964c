#pragma once
// The one error type of the program: runner, files and checks raise it with
// the message text that the user is shown.
#include <stdexcept>
#include <string>

namespace qm {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseError(const std::string& message);
// message is expected to end in " : "; the decimal code follows directly.
[[noreturn]] void RaiseLastError(const std::string& message, int code);

// What the top-level error display shows: a period is added when the last
// character sorts after the period itself ("... : 2" gets one, "... : " not).
std::string ErrorDisplayText(const std::string& message);

} // namespace qm
