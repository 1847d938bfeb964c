// Where composed audio goes and how it is cleared away: plain file work,
// kept out of the codec module so that the window may call it directly.
#include "audio/Compose.h"
#include "platform/Error.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace qm {

namespace {
const char kWriteFolderPrefix[] = "write-";
const char kCacheName[] = "quillmoor";
} // namespace

std::string ComposeCacheDir()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/" + kCacheName;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/" + kCacheName;
    return {};
}

std::string NewComposeFolder(const std::string& base)
{
    if (base.empty())
        RaiseError("Cannot make a folder for the composed audio : no home folder");
    std::error_code ec;
    if (fs::create_directories(base, ec))
        fs::permissions(base, fs::perms::owner_all, ec);
    if (!fs::is_directory(base, ec))
        RaiseError("Cannot make the folder " + base + " : " + (ec ? ec.message() : "not a folder"));
    std::random_device rd;
    for (int tries = 0; tries < 100; ++tries) {
        const std::string folder = base + "/" + kWriteFolderPrefix + std::to_string(rd() % 100000000u);
        // create_directory is false when the name was taken: the folder is
        // ours only when this call made it.
        if (fs::create_directory(folder, ec)) {
            fs::permissions(folder, fs::perms::owner_all, ec);
            return folder;
        }
        if (ec)
            RaiseError("Cannot make a folder in " + base + " : " + ec.message());
    }
    RaiseError("Cannot make a folder in " + base + " : every name tried is taken");
}

std::string RemoveComposed(const ComposeResult& composed)
{
    std::string failed;
    for (const std::string& path : {composed.wavPath, composed.tocPath}) {
        std::error_code ec;
        if (!path.empty() && !fs::remove(path, ec) && ec)
            failed += (failed.empty() ? "" : "; ") + path + " : " + ec.message();
    }
    if (composed.wavPath.empty())
        return failed;
    const fs::path folder = fs::path(composed.wavPath).parent_path();
    std::error_code ec;
    if (folder.filename().string().rfind(kWriteFolderPrefix, 0) == 0 && folder.parent_path().filename() == kCacheName &&
        fs::is_empty(folder, ec))
        fs::remove(folder, ec);
    return failed;
}

} // namespace qm
