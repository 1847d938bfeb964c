// Drive lines of the bus scan: every line taken is a whole, non-blank drive
// line of the delivery, and its address is where the line starts.
#include "Check.h"
#include "commands/DriveLine.h"
#include "platform/Text.h"

#include <string>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* buffer = reinterpret_cast<const char*>(data);
    const auto lines = DriveLinesOf(buffer, static_cast<uint32_t>(size));
    const std::vector<std::string> all = SplitTextLines(buffer, static_cast<uint32_t>(size));
    FUZZ_CHECK(lines.size() <= all.size());
    for (const std::string& line : lines) {
        FUZZ_CHECK(IsDriveLine(line));
        FUZZ_CHECK(!IsBlankLine(line));
        FUZZ_CHECK(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        const std::string address = DriveAddress(line);
        FUZZ_CHECK(line.compare(0, address.size(), address) == 0);
        FUZZ_CHECK(!address.empty());
    }
    const std::string whole(buffer, size);
    const std::string address = DriveAddress(whole);
    FUZZ_CHECK(whole.compare(0, address.size(), address) == 0);
    return 0;
}
