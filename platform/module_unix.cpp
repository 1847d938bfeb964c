#include "platform/Module.h"

#include "platform/Paths.h"

#include <dlfcn.h>
#include <mutex>
#include <vector>

namespace qm {

const char* const kModuleSuffix = ".so";

namespace {

std::mutex moduleMutex;
std::string moduleDirOverride;

std::vector<std::string> ModuleDirs()
{
    std::lock_guard<std::mutex> lock(moduleMutex);
    if (!moduleDirOverride.empty())
        return {moduleDirOverride};
    return {ExecutableDir(), PrivateToolDir()};
}

} // namespace

void SetModuleDirForTesting(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(moduleMutex);
    moduleDirOverride = dir;
}

ModuleFunction OpenModuleEntry(const std::string& name, const char* entryName, std::string& problem)
{
    const std::string file = name + kModuleSuffix;
    std::string tried;
    for (const std::string& dir : ModuleDirs()) {
        const std::string path = dir + "/" + file;
        if (!FileExists(path)) {
            tried += (tried.empty() ? "" : ", ") + dir;
            continue;
        }
        // Bound whole now, so that a missing library is told here and not
        // in the middle of a task. Its symbols stay its own.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            problem = why ? why : path + ": cannot be opened";
            return nullptr;
        }
        ::dlerror();
        void* entry = ::dlsym(module, entryName);
        if (!entry) {
            problem = path + " lacks " + entryName;
            return nullptr;
        }
        // POSIX guarantees that a function's address survives the trip through void*.
        return reinterpret_cast<ModuleFunction>(entry);
    }
    problem = file + " was not found (looked in " + tried + ")";
    return nullptr;
}

} // namespace qm
