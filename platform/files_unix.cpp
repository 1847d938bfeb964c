#include "platform/Files.h"

#include "platform/Eintr.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qm {
namespace {

const char kNotRegular[] = "not a regular file";

FileCalls realCalls;
std::atomic<FileCalls*> fileCalls{&realCalls};

std::string TooLarge(size_t limit) { return "larger than " + std::to_string(limit) + " bytes"; }

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names, links followed one at a time, so that a
// link whose target is missing names the file to create. 0 or the error code.
int FinalTarget(const std::string& path, std::string& target)
{
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode))
            return 0;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), &link[0], link.size());
        if (n < 0)
            return errno;
        link.resize(static_cast<size_t>(n));
        target = (!link.empty() && link[0] == '/') ? link : FolderOf(target) + "/" + link;
    }
    return ELOOP;
}

// A new file beside target that no one else has; 0 or the error code.
int CreateSibling(const std::string& target, std::string& name, int& fd)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// OpenRegular's answer when the path is there but is no regular file.
constexpr int kNotRegularFile = -1;

// Opens path without blocking, so that a FIFO cannot hold us in open(), and
// keeps it only when it is a regular file, blocking again from then on. 0,
// the error code, or kNotRegularFile; st describes what was opened.
int OpenRegular(const std::string& path, int flags, Fd& out, struct stat& st)
{
    Fd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
    if (fd.get() < 0)
        return errno;
    if (::fstat(fd.get(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return kNotRegularFile;
    const int mode = ::fcntl(fd.get(), F_GETFL);
    if (mode < 0 || ::fcntl(fd.get(), F_SETFL, mode & ~O_NONBLOCK) != 0)
        return errno;
    out = std::move(fd);
    return 0;
}

} // namespace

long FileCalls::Write(int fd, const char* data, size_t size)
{
    const ssize_t n = ::write(fd, data, size);
    return n < 0 ? -errno : static_cast<long>(n);
}

int FileCalls::Sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int FileCalls::Rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SetFileCallsForTesting(FileCalls* calls) { fileCalls.store(calls ? calls : &realCalls); }

std::string NotRegularFileKind(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISFIFO(st.st_mode))
        return "a FIFO";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "no regular file";
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            names.emplace_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

std::string OpenRegularFile(const std::string& path, Fd& fd, uint64_t& size)
{
    // Looked at before opening: opening a device can have effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return SystemErrorText(errno);
    if (!S_ISREG(st.st_mode))
        return kNotRegular;
    // A FIFO may have taken the file's place meanwhile: what is opened is
    // looked at again.
    Fd opened;
    if (const int err = OpenRegular(path, O_RDONLY, opened, st))
        return err == kNotRegularFile ? kNotRegular : SystemErrorText(err);
    size = static_cast<uint64_t>(st.st_size);
    fd = std::move(opened);
    return {};
}

std::string ReadRegularFile(const std::string& path, size_t limit, std::string& bytes)
{
    bytes.clear();
    Fd fd;
    uint64_t size = 0;
    if (std::string problem = OpenRegularFile(path, fd, size); !problem.empty())
        return problem;
    if (size > limit)
        return TooLarge(limit);
    bytes.reserve(static_cast<size_t>(size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = RetryOnEintr([&] { return ::read(fd.get(), buffer, sizeof buffer); });
        if (n < 0) {
            const int err = errno;
            bytes.clear();
            return SystemErrorText(err);
        }
        if (n == 0)
            break;
        // It may have grown since fstat.
        if (bytes.size() + static_cast<size_t>(n) > limit) {
            bytes.clear();
            return TooLarge(limit);
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return {};
}

std::string ReplaceRegularFile(const std::string& path, const std::string& bytes)
{
    std::string target;
    if (int rc = FinalTarget(path, target))
        return SystemErrorText(rc);
    struct stat old {};
    bool exists = true;
    if (::lstat(target.c_str(), &old) != 0) {
        if (errno != ENOENT)
            return SystemErrorText(errno);
        exists = false;
    }
    // Renaming over a device or a FIFO would replace the node itself.
    if (exists && !S_ISREG(old.st_mode))
        return kNotRegular;
    // The rename needs only the folder's permission: a file the user made
    // read-only stays as it is, as it would for a write in place.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return SystemErrorText(errno);

    std::string temp;
    int rawFd = -1;
    if (int rc = CreateSibling(target, temp, rawFd))
        return SystemErrorText(rc);
    Fd fd(rawFd);
    auto fail = [&](int code) {
        ::unlink(temp.c_str());
        return SystemErrorText(code);
    };
    if (exists) {
        // Best effort: the new file looks like the one it replaces (only
        // root may hand a file to another owner; a refusal is fine).
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
        }
        ::fchmod(fd.get(), old.st_mode & 07777);
    }

    FileCalls& calls = *fileCalls.load();
    size_t done = 0;
    while (done < bytes.size()) {
        const long n = calls.Write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n == -EINTR)
            continue;
        if (n < 0)
            return fail(static_cast<int>(-n));
        if (n == 0)
            return fail(ENOSPC); // no progress: nothing more will fit
        done += static_cast<size_t>(n);
    }
    // A full disk may only show when the data is forced out.
    if (int rc = calls.Sync(fd.get()))
        return fail(rc);
    if (int rc = fd.Close())
        return fail(rc);
    if (int rc = calls.Rename(temp, target))
        return fail(rc);
    // The rename itself lasts once the folder is synced; best effort.
    Fd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return {};
}

AppendFile::~AppendFile() { Close(); }

int AppendFile::Open(const std::string& path)
{
    Close();
    // Only a regular file is appended to.
    Fd owned;
    struct stat st {};
    if (const int err = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, owned, st))
        return err != kNotRegularFile ? err : S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    fd_ = std::move(owned);
    return 0;
}

int AppendFile::Write(const std::string& bytes)
{
    struct stat before {};
    const bool sized = ::fstat(fd_.get(), &before) == 0;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = RetryOnEintr([&] { return ::write(fd_.get(), bytes.data() + done, bytes.size() - done); });
        if (n < 0) {
            const int err = errno;
            // A disk that filled up part way leaves no torn line at the end:
            // what this call wrote is taken back, unless someone else has
            // appended since.
            struct stat now {};
            if (done > 0 && sized && ::fstat(fd_.get(), &now) == 0 &&
                now.st_size == before.st_size + static_cast<off_t>(done)) {
                // Failing that, the torn line stays; the write's error is
                // what is told.
                [[maybe_unused]] const int untorn = ::ftruncate(fd_.get(), before.st_size);
            }
            return err;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

int AppendFile::Close() { return fd_.Close(); }

std::string SystemErrorText(int code) { return std::strerror(code); }

} // namespace qm
