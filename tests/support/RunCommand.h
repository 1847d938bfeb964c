#pragma once
// A shell command's output (stdout and stderr) and exit code, for tests
// that have the real cdrdao read what we wrote. The paths in it are our own.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qm::test {

inline int RunCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        output.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace qm::test
