#pragma once
// The device files of the optical drives, and whether this user may use them.
// A scan that finds no drive is often a user outside the drives' group.
#include <string>
#include <vector>

namespace qm {

struct DeniedDevice {
    std::string path;  // "/dev/sr0"
    std::string group; // the group that owns it, "cdrom" on Debian
};

// The drives' device files (sr0, sr1, ... in the device folder), by number.
std::vector<std::string> DriveDeviceFiles();
// Those of them that this user may not open for reading and writing.
std::vector<DeniedDevice> DeniedDriveDevices();

// Whether a drive's device file ("/dev/sr1") is there: gone once a drive
// is unplugged.
bool DeviceFileExists(const std::string& deviceFile);

// Tests use a folder of their own in place of /dev; "" goes back to /dev.
void SetDeviceDirForTesting(const std::string& dir);

} // namespace qm
