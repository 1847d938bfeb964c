#pragma once
// The one error type of toc2mp3: whatever stops the conversion carries the
// line the user is shown, and main prints it.
#include <stdexcept>
#include <string>

namespace toc2mp3 {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace toc2mp3
