#pragma once
// Drive lines of cdrdao's bus scan, in both forms it prints them:
//   "0,1,0: VENDOR PRODUCT REV"  (a bus address: the first comma is the
//                                 second character; address = "b,t,l" before
//                                 the colon, else the first 5 chars)
//   "/dev/sr0 : VENDOR, PRODUCT, REV" (a device path before the first " : ")
// Lines are kept whole and untrimmed.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

bool IsDriveLine(const std::string& line);
std::string DriveAddress(const std::string& driveLine);

// The drive lines of one delivery of the bus scan, in order.
std::vector<std::string> DriveLinesOf(const char* buffer, uint32_t size);

// A drive as the scan found it, read once from its line: the jobs take
// its address, Eject its device file, the lists and the settings its line.
struct Drive {
    Drive() = default;
    // Parses the line ("" is no drive).
    Drive(std::string scanLine); // NOLINT: a kept or scanned line is a drive
    Drive(const char* scanLine) : Drive(std::string(scanLine)) {}

    std::string line;       // as received, untrimmed: shown in the lists, kept in the settings
    std::string address;    // what --device takes: "0,1,0" or "/dev/sr0"
    std::string deviceFile; // "/dev/sr0"; "" where the scan gave a bus address
    std::string vendor;
    std::string model;

    bool empty() const { return line.empty(); }
    void clear() { *this = Drive(); }
    bool operator==(const Drive& o) const { return line == o.line; }
    bool operator!=(const Drive& o) const { return line != o.line; }
};

// A drive as the user knows it: "ACME Burner 52x (/dev/sr1)"; its address
// where the scan named no vendor or model.
std::string DriveName(const Drive& drive);

// The drives of one delivery of the bus scan, in order.
std::vector<Drive> DrivesOf(const char* buffer, uint32_t size);

} // namespace qm
