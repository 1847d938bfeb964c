#pragma once
// log.txt: one session per logged job, appended. A session is an empty
// line, "Quillmoor Log Session :", the date and time and an empty line; then
// every line the job's output showed; then an empty line,
// "End of Quillmoor Log Session :" and the date and time. CR LF after every
// line. A failure raises Error with the run-time library's text for it, and
// ends the session: nothing more is written to a log that failed.
#include "platform/Files.h"

#include <string>

namespace qm {

extern const char* const kLogFileName; // "log.txt"

class SessionLog {
public:
    void Begin(const std::string& path, const std::string& stamp);
    // Lines are gathered and written with Flush, once per delivery.
    void AddLine(const std::string& line);
    void Flush();
    void End(const std::string& stamp);
    bool IsOpen() const { return file_.IsOpen(); }

    // "File access denied", "Disk full", ... or "I/O error <code>".
    static std::string IoErrorMessage(int systemCode);
    // The date, and the time unless it is exactly midnight.
    static std::string Stamp(const std::string& date, const std::string& time, bool midnight);

private:
    void Fail(int systemCode);

    AppendFile file_;
    std::string pending_;
};

} // namespace qm
