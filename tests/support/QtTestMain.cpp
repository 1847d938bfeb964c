// One application object for the whole run of the window tests; every
// message box goes to a recorder that each test installs.
#include "platform/Module.h"
#include "platform/qt/QtPlatform.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The tests meet none of the host's desktop: not its session bus (where a
// notification daemon or the accessibility bus would answer), not the user's
// settings, fonts, folders or theme. A home of their own, removed at the end.
class OwnDesktop {
public:
    OwnDesktop()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qmhomeXXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            return;
        home_ = tmpl;
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
                                 "DESKTOP_SESSION", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS",
                                 "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_FONT_DPI", "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"})
            unsetenv(name);
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home_ + "/.config").c_str(), 1);
        std::filesystem::create_directory(home_ + "/runtime");
        std::filesystem::permissions(home_ + "/runtime", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (home_ + "/runtime").c_str(), 1);
        UseScreenOfTheirOwn();
    }
    ~OwnDesktop()
    {
        std::error_code ignored;
        if (!home_.empty())
            std::filesystem::remove_all(home_, ignored);
    }
    OwnDesktop(const OwnDesktop&) = delete;
    OwnDesktop& operator=(const OwnDesktop&) = delete;

private:
    // The offscreen platform's one screen is 1280 by 800 at 96 dpi, the
    // size of a small laptop's, rather than its default of 800 by 600; a
    // build may scale it as QT_SCALE_FACTOR does.
    void UseScreenOfTheirOwn()
    {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        if (!platform || std::string(platform) != "offscreen")
            return;
        const std::string config = home_ + "/screen.json";
        std::ofstream(config) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
#ifdef QUILLMOOR_TEST_SCALE_FACTOR
        setenv("QT_SCALE_FACTOR", QUILLMOOR_TEST_SCALE_FACTOR, 1);
#endif
    }

    std::string home_;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without a display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    OwnDesktop own;
    int status = 0;
    {
        qm::TApplication app(argc, argv);
        qm::InstallQtPlatform();
#ifdef QUILLMOOR_MODULE_DIR
        // The window's audio module, as built: the tests' own folders stand
        // for the program's.
        qm::SetModuleDirForTesting(QUILLMOOR_MODULE_DIR);
#endif
        status = RUN_ALL_TESTS();
    }
    return status;
}
