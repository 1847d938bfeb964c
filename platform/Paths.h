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
// folder when it is writable, else the user's configuration folder. Decided
// once per run (tests may reset it).
std::string DataDir();
// The user's configuration folder for our files ($XDG_CONFIG_HOME/Quillmoor,
// else ~/.config/Quillmoor), whether or not it exists; nothing is created.
std::string UserDataDir();
bool IsWritableDir(const std::string& dir);
std::string DataFile(const std::string& name);
// Something is there (it may still fail to open, which the caller reports).
bool FileExists(const std::string& path);

bool IsExecutableFile(const std::string& path);
// name is bare ("cdrdao"); the suffix is added. Empty when not found.
std::string FindTool(const std::string& name);
// A program word of a command line: a word with a folder is taken as it is;
// a bare one is searched as FindTool does.
std::string ResolveProgram(const std::string& word);

} // namespace qm
