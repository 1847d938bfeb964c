#include "platform/Devices.h"

#include "platform/Files.h"

#include <algorithm>
#include <cstdlib>
#include <grp.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

std::mutex devicesMutex;
std::string deviceDir = "/dev";

std::string DeviceDir()
{
    std::lock_guard<std::mutex> lock(devicesMutex);
    return deviceDir;
}

// "sr" and digits only: sr0 is a drive, srx or sr0p1 is not.
bool IsDriveName(const std::string& name)
{
    return name.size() > 2 && name.compare(0, 2, "sr") == 0 &&
           std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string GroupName(gid_t gid)
{
    const group* g = ::getgrgid(gid);
    return g && g->gr_name ? g->gr_name : std::to_string(gid);
}

} // namespace

std::vector<std::string> DriveDeviceFiles()
{
    const std::string dir = DeviceDir();
    std::vector<std::string> names = FolderEntries(dir);
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return !IsDriveName(n); }),
                names.end());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::strtoul(a.c_str() + 2, nullptr, 10) < std::strtoul(b.c_str() + 2, nullptr, 10);
    });
    for (auto& name : names)
        name = dir + "/" + name;
    return names;
}

std::vector<DeniedDevice> DeniedDriveDevices()
{
    std::vector<DeniedDevice> denied;
    for (const std::string& path : DriveDeviceFiles()) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && ::access(path.c_str(), R_OK | W_OK) != 0)
            denied.push_back({path, GroupName(st.st_gid)});
    }
    return denied;
}

bool DeviceFileExists(const std::string& deviceFile)
{
    static const std::string kDev = "/dev/";
    const std::string path = deviceFile.compare(0, kDev.size(), kDev) == 0
                                 ? DeviceDir() + "/" + deviceFile.substr(kDev.size())
                                 : deviceFile;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

void SetDeviceDirForTesting(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(devicesMutex);
    deviceDir = dir.empty() ? "/dev" : dir;
}

} // namespace qm
