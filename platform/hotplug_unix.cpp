#include "platform/HotPlug.h"

#include <libudev.h>

namespace qm {
namespace {

struct UdevFree {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_monitor* m) const { udev_monitor_unref(m); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};
template <typename T> using UdevPtr = std::unique_ptr<T, UdevFree>;

std::string Text(const char* value) { return value ? value : ""; }

// A pass reads at most this many events; the descriptor stays readable for
// the rest, so a flood of them never holds the event loop for long.
constexpr int kEventsPerPass = 64;

class UdevDriveWatch : public IDriveWatch {
public:
    UdevDriveWatch(UdevPtr<udev> context, UdevPtr<udev_monitor> monitor)
        : context_(std::move(context)), monitor_(std::move(monitor))
    {
    }
    int Descriptor() const override { return udev_monitor_get_fd(monitor_.get()); }
    void DescriptorReady() override
    {
        for (int i = 0; i < kEventsPerPass; ++i) {
            // The socket does not block: nullptr once nothing waits.
            UdevPtr<udev_device> device(udev_monitor_receive_device(monitor_.get()));
            if (!device)
                return;
            DeviceEvent event{Text(udev_device_get_action(device.get())), Text(udev_device_get_sysname(device.get())),
                              Text(udev_device_get_devtype(device.get())),
                              Text(udev_device_get_property_value(device.get(), "ID_CDROM"))};
            if (IsOpticalDriveChange(event) && OnDrivesChanged)
                OnDrivesChanged();
        }
    }

private:
    UdevPtr<udev> context_;
    UdevPtr<udev_monitor> monitor_;
};

} // namespace

// The events of udev itself, not the kernel's: they come once the device
// file exists and carry ID_CDROM. Where udev does not run (a container)
// the monitor is made but stays silent, which is the same as no hot-plug.
std::unique_ptr<IDriveWatch> NewDriveWatch()
{
    UdevPtr<udev> context(udev_new());
    if (!context)
        return nullptr;
    UdevPtr<udev_monitor> monitor(udev_monitor_new_from_netlink(context.get(), "udev"));
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "block", "disk") < 0 ||
        udev_monitor_enable_receiving(monitor.get()) < 0 || udev_monitor_get_fd(monitor.get()) < 0)
        return nullptr;
    return std::make_unique<UdevDriveWatch>(std::move(context), std::move(monitor));
}

} // namespace qm
