#pragma once
// Parts of the program that are opened only when first needed, so that a
// start pays nothing for the libraries they bring in: modules of our own,
// looked for beside the executable (a build tree, or a copy of it) and then
// in our private folder, beside our helper programs (PrivateToolDir(): the
// folder an installed copy has them in). A module once opened stays open
// for the rest of the run.
#include <string>

namespace qm {

extern const char* const kModuleSuffix; // ".so" on Linux, ".dll" on Windows

using ModuleFunction = void (*)();

// The function entryName of the module name (bare: "audio"; the suffix is
// added); null when the module is not found, cannot be opened or lacks the
// entry, with why in problem (the path tried and the loader's reason).
ModuleFunction OpenModuleEntry(const std::string& name, const char* entryName, std::string& problem);

// Tests look in this folder alone ("": as the program does).
void SetModuleDirForTesting(const std::string& dir);

} // namespace qm
