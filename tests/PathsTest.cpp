// Where the kept files, the tools and our modules are found, for a build
// tree and for an installed copy.
#include "platform/Module.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder a process: CTest may run these cases side by side.
        root = fs::path(testing::TempDir()) / ("quillmoor-paths-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        savedXdg = xdg ? xdg : "";
        hadXdg = xdg != nullptr;
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override
    {
        hadXdg ? setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
        ResetPathsForTesting();
        fs::remove_all(root);
    }
    void Tool(const fs::path& file)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/sh\n";
        fs::permissions(file, fs::perms::owner_all);
    }

    fs::path root;
    std::string savedXdg;
    bool hadXdg = false;
};

TEST_F(PathsTest, InstalledCopiesAreThoseInSystemFolders)
{
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin", "/sbin", "/opt/quillmoor/bin", "/usr"})
        EXPECT_TRUE(IsInstalledDir(dir)) << dir;
    for (const char* dir : {"/home/me/quillmoor", "/usrlocal/bin", "/optical", "/tmp/build", "/work/build"})
        EXPECT_FALSE(IsInstalledDir(dir)) << dir;
}

// Run as root, /usr/bin is writable: an installed copy must still keep its
// files in the user's folder, never among the package's files.
TEST_F(PathsTest, AnInstalledCopyKeepsItsFilesInTheUsersFolderEvenWhenItCouldWriteItsOwn)
{
    SetExecutableDirForTesting("/usr/bin");
    EXPECT_EQ(DataDir(), (root / "config" / "Quillmoor").string());
    EXPECT_TRUE(fs::is_directory(root / "config" / "Quillmoor"));

    SetExecutableDirForTesting((root / "bin").string()); // a build tree or a copy of the user's own
    EXPECT_EQ(DataDir(), (root / "bin").string());
}

TEST_F(PathsTest, HelperProgramsComeAfterPath)
{
    SetExecutableDirForTesting((root / "usr" / "bin").string());
    SetSearchDirsForTesting({(root / "path").string()});
    fs::create_directories(root / "usr" / "bin");
    EXPECT_EQ(FindTool("toc2mp3"), "");
    Tool(root / "usr" / "libexec" / "quillmoor" / "toc2mp3");
    EXPECT_EQ(fs::weakly_canonical(FindTool("toc2mp3")), fs::weakly_canonical(root / "usr/libexec/quillmoor/toc2mp3"));
    Tool(root / "path" / "toc2mp3"); // a distribution's own wins
    EXPECT_EQ(FindTool("toc2mp3"), (root / "path" / "toc2mp3").string());
}

TEST_F(PathsTest, ModulesComeFromBesideTheProgramThenOurPrivateFolder)
{
    const fs::path bin = root / "usr" / "bin", lib = root / "usr" / "libexec" / "quillmoor";
    SetExecutableDirForTesting(bin.string());
    fs::create_directories(bin);
    fs::create_directories(lib);
    ASSERT_EQ(fs::weakly_canonical(PrivateToolDir()), fs::weakly_canonical(lib));
    std::string problem;
    EXPECT_EQ(OpenModuleEntry("parts", "entry", problem), nullptr);
    EXPECT_EQ(problem, "parts.so was not found (looked in " + bin.string() + ", " + PrivateToolDir() + ")");

    // A file that is no module (a broken install) is named with the loader's reason.
    std::ofstream(lib / "parts.so") << "not a library";
    EXPECT_EQ(OpenModuleEntry("parts", "entry", problem), nullptr);
    EXPECT_NE(problem.find("/libexec/quillmoor/parts.so: "), std::string::npos) << problem;
    std::ofstream(bin / "parts.so") << "";
    EXPECT_EQ(OpenModuleEntry("parts", "entry", problem), nullptr);
    EXPECT_NE(problem.find(bin.string() + "/parts.so: "), std::string::npos) << "beside the program first: " << problem;
}

} // namespace
} // namespace qm
