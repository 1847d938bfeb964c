#include "platform/HotPlug.h"

#include <algorithm>

namespace qm {
namespace {

// "sr" and digits only: sr0 is a drive, srx is not.
bool IsDriveName(const std::string& name)
{
    return name.size() > 2 && name.compare(0, 2, "sr") == 0 &&
           std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool IsOpticalDriveChange(const DeviceEvent& event)
{
    if (event.action != "add" && event.action != "remove")
        return false;
    if (event.devtype != "disk")
        return false;
    return event.cdrom == "1" || IsDriveName(event.sysname);
}

} // namespace qm
