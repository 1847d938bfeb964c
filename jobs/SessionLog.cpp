#include "jobs/SessionLog.h"

#include "platform/Error.h"

#include <cerrno>

namespace qm {

const char* const kLogFileName = "log.txt";

std::string SessionLog::IoErrorMessage(int systemCode)
{
    // The log names failures as the classic run-time library does.
    switch (systemCode) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return "Invalid filename";
    case EMFILE:
    case ENFILE: return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return "File access denied";
    case ENOSPC:
    case EDQUOT: return "Disk full";
    default: return "I/O error " + std::to_string(systemCode);
    }
}

std::string SessionLog::Stamp(const std::string& date, const std::string& time, bool midnight)
{
    return midnight ? date : date + " " + time;
}

void SessionLog::Fail(int systemCode)
{
    pending_.clear();
    file_.Close();
    RaiseError(IoErrorMessage(systemCode));
}

void SessionLog::Begin(const std::string& path, const std::string& stamp)
{
    pending_.clear();
    if (int rc = file_.Open(path))
        Fail(rc);
    AddLine("");
    AddLine("Quillmoor Log Session :");
    AddLine(stamp);
    AddLine("");
    Flush();
}

void SessionLog::AddLine(const std::string& line)
{
    if (!IsOpen())
        return;
    pending_ += line;
    pending_ += "\r\n";
}

void SessionLog::Flush()
{
    if (!IsOpen() || pending_.empty())
        return;
    const int rc = file_.Write(pending_);
    pending_.clear();
    if (rc)
        Fail(rc);
}

void SessionLog::End(const std::string& stamp)
{
    if (!IsOpen())
        return;
    AddLine("");
    AddLine("End of Quillmoor Log Session :");
    AddLine(stamp);
    Flush();
    if (int rc = file_.Close())
        Fail(rc);
}

} // namespace qm
