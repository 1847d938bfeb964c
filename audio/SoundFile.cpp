#include "audio/SoundFile.h"

#include "audio/AudioPlan.h"
#include "platform/Files.h"

namespace qm {

std::string SoundFile::OpenForReading(const std::string& path)
{
    Close();
    info_ = SF_INFO{};
    Fd fd;
    uint64_t size = 0;
    if (std::string problem = OpenRegularFile(path, fd, size); !problem.empty())
        return problem;
    // libsndfile closes the file from here on, also when it refuses it.
    file_ = sf_open_fd(fd.release(), SFM_READ, &info_, SF_TRUE);
    if (!file_)
        return sf_strerror(nullptr);
    if (info_.samplerate <= 0 || info_.channels <= 0) {
        Close();
        return "no audio in it";
    }
    return {};
}

std::string SoundFile::CreateCdWav(const std::string& path)
{
    Close();
    info_ = SF_INFO{};
    info_.samplerate = kCdRate;
    info_.channels = 2;
    info_.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open(path.c_str(), SFM_WRITE, &info_);
    return file_ ? std::string() : sf_strerror(nullptr);
}

std::string SoundFile::Close()
{
    if (!file_)
        return {};
    const int rc = sf_close(file_);
    file_ = nullptr;
    return rc == 0 ? std::string() : sf_error_number(rc);
}

} // namespace qm
