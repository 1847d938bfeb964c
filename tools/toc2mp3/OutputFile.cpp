#include "OutputFile.h"

#include "Failure.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toc2mp3 {
namespace {

const int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file the handler removes; changed only with the signals
// blocked, so that the handler never sees half a name.
char g_tempPath[PATH_MAX];
mode_t g_fileMode = 0644;

void OnSignal(int sig)
{
    if (g_tempPath[0] != '\0')
        unlink(g_tempPath);
    _exit(128 + sig);
}

class SignalsBlocked {
public:
    SignalsBlocked()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int sig : kCleanupSignals)
            sigaddset(&set, sig);
        sigprocmask(SIG_BLOCK, &set, &old_);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

private:
    sigset_t old_;
};

void SetTempPath(const std::string& path)
{
    SignalsBlocked blocked;
    std::strncpy(g_tempPath, path.c_str(), sizeof g_tempPath - 1);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path)
{
    throw Failure(what + " \"" + path + "\": " + std::strerror(errno));
}

} // namespace

void InstallSignalCleanup()
{
    // Files get the mode the user's umask allows, as with any other program.
    const mode_t mask = umask(0);
    umask(mask);
    g_fileMode = 0666 & ~mask;
    // A reader that went away makes writes to stdout fail instead of ending us.
    std::signal(SIGPIPE, SIG_IGN);
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : kCleanupSignals)
        sigaddset(&sa.sa_mask, sig);
    for (int sig : kCleanupSignals)
        sigaction(sig, &sa, nullptr);
}

void MakeFolder(const std::string& path)
{
    struct stat st;
    if (mkdir(path.c_str(), 0777) != 0 && !(errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        Fail("cannot make the folder", path);
}

OutputFile::OutputFile(const std::string& dir)
{
    std::string name = dir + "/.toc2mp3-XXXXXX";
    if (name.size() >= PATH_MAX)
        throw Failure("target folder name too long: \"" + dir + "\"");
    {
        // Named for the handler before the file exists, so that no signal
        // falls between its making and its registration.
        SignalsBlocked blocked;
        const int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            Fail("cannot create a file in", dir);
        fd_.reset(fd);
        tempPath_ = name;
        SetTempPath(name);
    }
    fchmod(fd_.get(), g_fileMode);
}

OutputFile::~OutputFile()
{
    if (!committed_) {
        fd_.reset();
        unlink(tempPath_.c_str());
        SetTempPath("");
    }
}

void OutputFile::Write(const unsigned char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd_.get(), data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail("cannot write", tempPath_);
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void OutputFile::WriteAt(uint64_t offset, const unsigned char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd_.get(), data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail("cannot write", tempPath_);
        data += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
}

void OutputFile::Commit(const std::string& path)
{
    if (fsync(fd_.get()) != 0 || fd_.Close() != 0)
        Fail("cannot write", tempPath_);
    if (std::rename(tempPath_.c_str(), path.c_str()) != 0)
        Fail("cannot rename the finished file to", path);
    committed_ = true;
    SetTempPath("");
}

} // namespace toc2mp3
