#include "platform/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

const char* const kExeSuffix = "";

namespace {

std::mutex pathsMutex;
std::optional<std::string> exeDirOverride;
std::optional<std::vector<std::string>> searchDirsOverride;
std::optional<std::string> dataDir;

std::string ReadExecutableDir()
{
    std::string buf(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return ".";
    buf.resize(static_cast<size_t>(n));
    auto slash = buf.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : buf.substr(0, slash);
}

std::string Join(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

#ifndef QUILLMOOR_INSTALL_BINDIR
#define QUILLMOOR_INSTALL_BINDIR "/usr/local/bin"
#endif
#ifndef QUILLMOOR_PRIVATE_TOOLS
#define QUILLMOOR_PRIVATE_TOOLS "../libexec/quillmoor"
#endif

bool IsUnder(const std::string& dir, const std::string& top)
{
    return dir == top || (dir.size() > top.size() && dir.compare(0, top.size(), top) == 0 && dir[top.size()] == '/');
}

std::string ConfigBase()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    return xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.config";
}

} // namespace

std::string ExecutableDir()
{
    std::lock_guard<std::mutex> lock(pathsMutex);
    if (exeDirOverride)
        return *exeDirOverride;
    static const std::string dir = ReadExecutableDir();
    return dir;
}

std::vector<std::string> SearchDirs()
{
    std::lock_guard<std::mutex> lock(pathsMutex);
    if (searchDirsOverride)
        return *searchDirsOverride;
    std::vector<std::string> dirs;
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= rest.size()) {
        size_t colon = rest.find(':', start);
        if (colon == std::string::npos)
            colon = rest.size();
        std::string dir = rest.substr(start, colon - start);
        dirs.push_back(dir.empty() ? "." : dir);
        start = colon + 1;
    }
    return dirs;
}

void SetExecutableDirForTesting(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(pathsMutex);
    exeDirOverride = dir;
    dataDir.reset();
}

void SetSearchDirsForTesting(const std::vector<std::string>& dirs)
{
    std::lock_guard<std::mutex> lock(pathsMutex);
    searchDirsOverride = dirs;
}

void ResetPathsForTesting()
{
    std::lock_guard<std::mutex> lock(pathsMutex);
    exeDirOverride.reset();
    searchDirsOverride.reset();
    dataDir.reset();
}

std::string DataDir()
{
    const std::string exeDir = ExecutableDir();
    std::lock_guard<std::mutex> lock(pathsMutex);
    if (!dataDir) {
        if (!IsInstalledDir(exeDir) && IsWritableDir(exeDir)) {
            dataDir = exeDir;
        } else {
            dataDir = UserDataDir();
            ::mkdir(ConfigBase().c_str(), 0700);
            ::mkdir(dataDir->c_str(), 0700);
        }
    }
    return *dataDir;
}

bool IsInstalledDir(const std::string& exeDir)
{
    for (const char* top : {"/usr", "/bin", "/sbin", "/opt", QUILLMOOR_INSTALL_BINDIR})
        if (IsUnder(exeDir, top))
            return true;
    return false;
}

std::string UserDataDir() { return ConfigBase() + "/Quillmoor"; }

bool IsWritableDir(const std::string& dir) { return ::access(dir.c_str(), W_OK) == 0; }

std::string DataFile(const std::string& name) { return Join(DataDir(), name); }

bool FileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool PathPresent(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string FindTool(const std::string& name)
{
    const std::string file = name + kExeSuffix;
    std::string candidate = Join(ExecutableDir(), file);
    if (IsExecutableFile(candidate))
        return candidate;
    for (const auto& dir : SearchDirs()) {
        candidate = Join(dir, file);
        if (IsExecutableFile(candidate))
            return candidate;
    }
    candidate = Join(PrivateToolDir(), file);
    if (IsExecutableFile(candidate))
        return candidate;
    return {};
}

std::string PrivateToolDir() { return Join(ExecutableDir(), QUILLMOOR_PRIVATE_TOOLS); }

std::string ResolveProgram(const std::string& word)
{
    if (word.find('/') != std::string::npos)
        return word;
    return FindTool(word);
}

} // namespace qm
