#pragma once
// Optical drives plugged in or out while the program runs. The system's
// device events arrive on a descriptor that the user-interface thread's
// event loop watches; nothing polls and no thread waits for them.
#include <functional>
#include <memory>
#include <string>

namespace qm {

// One device event as the system tells it.
struct DeviceEvent {
    std::string action;  // "add", "remove", "change", ...
    std::string sysname; // "sr0", "sda"
    std::string devtype; // "disk", "partition"
    std::string cdrom;   // the ID_CDROM property, "1" for an optical drive
};

// A drive came or went: an added or removed disk that is an optical
// drive. A disc put in or taken out is a "change" and does not count.
bool IsOpticalDriveChange(const DeviceEvent& event);

class IDriveWatch {
public:
    virtual ~IDriveWatch() = default;
    // Once for every optical drive that came or went; called from
    // DescriptorReady, on the thread that watches.
    std::function<void()> OnDrivesChanged;
    // Readable when events wait; -1 when there is nothing to watch.
    virtual int Descriptor() const = 0;
    // Reads the waiting events without blocking.
    virtual void DescriptorReady() = 0;
};

// The system's watch, or nullptr where there is none (no udev, as in a
// container): then drives are seen only when scanned for.
std::unique_ptr<IDriveWatch> NewDriveWatch();

} // namespace qm
