#pragma once
// Plain file access for the core. Failures come back as errno-style codes,
// or, for the files we keep, as the reason the user is told.
#include "platform/Fd.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// Reads a regular file whole (a link to one is followed), at most limit
// bytes. Anything else (a FIFO, a device, a folder) is refused without
// being opened for long, so nothing can block or flood us. Empty when read,
// else the reason ("not a regular file", "larger than 1048576 bytes", or the
// system's text).
std::string ReadRegularFile(const std::string& path, size_t limit, std::string& bytes);

// Opens a regular file (a link to one is followed) for reading, on the same
// terms: anything else is refused without being opened for long, and the
// file opened is the one looked at, whatever took the name's place
// meanwhile. Empty when open (reads on fd block as usual; size is the
// file's), else the reason as for ReadRegularFile.
std::string OpenRegularFile(const std::string& path, Fd& fd, uint64_t& size);

// What a named thing is when it is no regular file ("a FIFO", "a folder",
// "a device", "a socket"); "" for a regular file (a link to one is followed)
// and for nothing at all, which the tool reports itself. Nothing is opened.
std::string NotRegularFileKind(const std::string& path);

// The names of a folder's entries, as bytes, in the folder's own order;
// none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

// Replaces the file with bytes: a new file beside it is written unbuffered,
// every write checked, synced, and only then renamed over the old one, so a
// failure at any step leaves the old file as it was. A link is kept and its
// target replaced. Only a regular file that may be written, or none, is
// replaced. Empty when done, else the reason.
std::string ReplaceRegularFile(const std::string& path, const std::string& bytes);

// The system calls of ReplaceRegularFile that can fail on a full or broken
// disk, so that tests can make them fail. Each gives 0 (Write: the bytes
// written) or the error code (Write: as a negative number).
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual long Write(int fd, const char* data, size_t size);
    virtual int Sync(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
};
// nullptr restores the real calls.
void SetFileCallsForTesting(FileCalls* calls);

// An append-only file: created when missing, every write goes to its end.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    int Open(const std::string& path); // 0 or the error code
    int Write(const std::string& bytes); // all of it, or nothing when it fails; 0 or the error code
    int Close();
    bool IsOpen() const { return fd_.valid(); }

private:
    Fd fd_;
};

std::string SystemErrorText(int code);

} // namespace qm
