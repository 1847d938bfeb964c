// One application object for the whole run of the window tests; every
// message box goes to a recorder that each test installs.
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
    return RUN_ALL_TESTS();
}
