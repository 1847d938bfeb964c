#pragma once
// An MP3 file being written: a hidden temporary file in the target folder,
// renamed to its name once it is complete, so that no half file is ever left
// under that name. Whatever ends us first - an error, SIGINT, SIGTERM,
// SIGHUP - removes the temporary file.
#include "platform/Fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace toc2mp3 {

// Once, before the first OutputFile: a signal then removes the file being
// written and ends us with 128 + the signal's number.
void InstallSignalCleanup();

// Makes the folder unless it exists; its parent must.
void MakeFolder(const std::string& path);

class OutputFile {
public:
    explicit OutputFile(const std::string& dir);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const unsigned char* data, size_t size);
    void WriteAt(uint64_t offset, const unsigned char* data, size_t size);
    // Flushes to the disc and gives the file its name, replacing a file of
    // that name.
    void Commit(const std::string& path);

private:
    std::string tempPath_;
    qm::Fd fd_;
    bool committed_ = false;
};

} // namespace toc2mp3
