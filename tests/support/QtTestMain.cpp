// One application object for the whole run of the window tests; every
// message box goes to a recorder that each test installs.
#include "platform/Module.h"
#include "platform/qt/QtPlatform.h"
#include "ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without a display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    qm::TApplication app(argc, argv);
    qm::InstallQtPlatform();
#ifdef QUILLMOOR_MODULE_DIR
    // The window's audio module, as built: the tests' own folders stand
    // for the program's.
    qm::SetModuleDirForTesting(QUILLMOOR_MODULE_DIR);
#endif
    return RUN_ALL_TESTS();
}
