// cddb.txt: what is read is written and read back entry for entry, and a
// list of entries without line breaks survives the file as it is.
#include "Check.h"
#include "settings/ServerList.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> entries = ParseServerList(bytes);
    for (const std::string& e : entries)
        FUZZ_CHECK(e.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    const std::string text = ServerListText(entries);
    FUZZ_CHECK(ParseServerList(text) == entries);
    FUZZ_CHECK(ServerListText(ParseServerList(text)) == text);

    FuzzedDataProvider in(data, size);
    std::vector<std::string> typed;
    while (in.remaining_bytes() > 0) {
        std::string entry = in.ConsumeRandomLengthString(40);
        entry.erase(entry.find_first_of(std::string("\r\n\0", 3)) == std::string::npos
                        ? entry.size()
                        : entry.find_first_of(std::string("\r\n\0", 3)));
        typed.push_back(entry);
    }
    FUZZ_CHECK(ParseServerList(ServerListText(typed)) == typed);
    return 0;
}
