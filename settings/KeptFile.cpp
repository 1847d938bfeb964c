#include "settings/KeptFile.h"

#include "platform/Files.h"

namespace qm {

std::string ReadKeptFile(const std::string& path, std::string& bytes)
{
    std::string reason = ReadRegularFile(path, kKeptFileLimit, bytes);
    if (!reason.empty())
        return reason;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) {
        bytes.clear();
        return "UTF-16 text, not 8-bit text";
    }
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    return {};
}

std::string WriteKeptFile(const std::string& path, const std::string& bytes)
{
    // A file written with longer line ends than it was read with can grow
    // past what a later start reads: the old one stays instead.
    if (bytes.size() > kKeptFileLimit)
        return "it would be larger than " + std::to_string(kKeptFileLimit) + " bytes, too large to read back";
    return ReplaceRegularFile(path, bytes);
}

} // namespace qm
