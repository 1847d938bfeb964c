#pragma once
// A system call interrupted by a signal is simply made again.
#include <cerrno>

namespace qm {

template <class Call>
auto RetryOnEintr(Call call)
{
    auto rc = call();
    while (rc < 0 && errno == EINTR)
        rc = call();
    return rc;
}

} // namespace qm
