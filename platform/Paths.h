#pragma once
// Where our own executable lies and how a tool is found: beside the
// executable first, then in the folders of PATH. The presence checks and the
// runner use the same search, so the tool that a check finds is the one run.
#include <string>
#include <vector>

namespace qm {

extern const char* const kExeSuffix; // "" on Linux, ".exe" on Windows

std::string ExecutableDir(); // without a trailing separator
std::vector<std::string> SearchDirs();

// Tests point both at folders of their own.
void SetExecutableDirForTesting(const std::string& dir);
void SetSearchDirsForTesting(const std::vector<std::string>& dirs);
void ResetPathsForTesting();

// The folder of the files we keep (settings, server list, log): our own
// folder when it is writable and not an installed copy's, else the user's
// configuration folder, for root too. Decided once per run (tests may reset
// it).
std::string DataDir();
// An installed copy lies in a system folder (/usr, /bin, /sbin, /opt and
// below) or in the bin folder of the install prefix it was built for.
bool IsInstalledDir(const std::string& exeDir);
// The user's configuration folder for our files ($XDG_CONFIG_HOME/Quillmoor,
// else ~/.config/Quillmoor), whether or not it exists; nothing is created.
std::string UserDataDir();
bool IsWritableDir(const std::string& dir);
std::string DataFile(const std::string& name);
// Something is there (it may still fail to open, which the caller reports).
bool FileExists(const std::string& path);
// Something may be there: only "no such file" counts as absent, so that a
// link loop or a folder we may not search is named, not passed over.
bool PathPresent(const std::string& path);

bool IsExecutableFile(const std::string& path);
// name is bare ("cdrdao"); the suffix is added. Looked for beside the
// executable, then on PATH, then in our private folder of helper programs
// (../libexec/quillmoor from the executable), so that a distribution's own
// tool of a helper's name wins. Empty when not found.
std::string FindTool(const std::string& name);
std::string PrivateToolDir();
// A program word of a command line: a word with a folder is taken as it is;
// a bare one is searched as FindTool does.
std::string ResolveProgram(const std::string& word);

} // namespace qm
