#pragma once
// Plain file access for the core. Failures come back as errno-style codes.
#include <string>

namespace qm {

// Reads the whole file; 0 or the error code.
int ReadWholeFile(const std::string& path, std::string& bytes);

// An append-only file: created when missing, every write goes to its end.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    int Open(const std::string& path); // 0 or the error code
    int Write(const std::string& bytes); // all of it; 0 or the error code
    int Close();
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

std::string SystemErrorText(int code);

} // namespace qm
