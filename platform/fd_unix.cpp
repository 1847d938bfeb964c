#include "platform/Fd.h"

#include <cerrno>
#include <unistd.h>

namespace qm {

void Fd::reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

int Fd::Close()
{
    const int fd = release();
    if (fd < 0)
        return 0;
    return ::close(fd) == 0 ? 0 : errno;
}

} // namespace qm
