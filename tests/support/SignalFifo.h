#pragma once
// A named pipe in a folder of its own, through which a child tells a test
// that it has done something: the test blocks in Wait until one byte comes.
#include <string>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::test {

class SignalFifo {
public:
    SignalFifo()
    {
        char dir[] = "/tmp/qmfifoXXXXXX";
        if (mkdtemp(dir)) {
            dir_ = dir;
            path_ = dir_ + "/done";
            if (mkfifo(path_.c_str(), 0600) != 0)
                path_.clear();
        }
    }
    ~SignalFifo()
    {
        if (!path_.empty())
            unlink(path_.c_str());
        if (!dir_.empty())
            rmdir(dir_.c_str());
    }
    SignalFifo(const SignalFifo&) = delete;
    SignalFifo& operator=(const SignalFifo&) = delete;

    bool valid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Blocks until the child has opened the pipe and written its byte.
    bool Wait() const
    {
        const int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        char c;
        const bool got = read(fd, &c, 1) == 1;
        close(fd);
        return got;
    }

private:
    std::string dir_;
    std::string path_;
};

} // namespace qm::test
