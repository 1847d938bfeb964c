#include "platform/Error.h"

namespace qm {

void RaiseError(const std::string& message) { throw Error(message); }

void RaiseLastError(const std::string& message, int code)
{
    throw Error(message + std::to_string(static_cast<unsigned>(code)));
}

std::string ErrorDisplayText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

} // namespace qm
