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

} // namespace qm
