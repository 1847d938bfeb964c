#pragma once
// Owner of one libsndfile handle.
#include <sndfile.h>
#include <string>

namespace qm {

class SoundFile {
public:
    SoundFile() = default;
    ~SoundFile() { Close(); }
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Empty when open, else the reason. Only a regular file is opened
    // (platform/Files.h), so a FIFO in its place cannot hold us.
    std::string OpenForReading(const std::string& path);
    // A new 44.1 kHz 16-bit stereo WAV file.
    std::string CreateCdWav(const std::string& path);
    // Empty, or the reason the last data did not reach the disk.
    std::string Close();

    SNDFILE* get() const { return file_; }
    const SF_INFO& Info() const { return info_; }

private:
    SNDFILE* file_ = nullptr;
    SF_INFO info_{};
};

} // namespace qm
