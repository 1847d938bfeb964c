#include "jobs/SessionLog.h"

#include "platform/Error.h"

#include <cerrno>

namespace qm {

const char* const kLogFileName = "log.txt";

std::string SessionLog::IoErrorMessage(int systemCode)
{
    // The log reports failures by the classic run-time library codes.
    int code;
    switch (systemCode) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: code = 3; break;
    case EMFILE:
    case ENFILE: code = 4; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: code = 5; break;
    case ENOSPC:
    case EDQUOT: code = 101; break;
    default: return "I/O error " + std::to_string(systemCode);
    }
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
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
