// The field table against the window: every row is bound to exactly one
// control, and a value restored into the window comes back out of it as it
// went in, so a field missing from the binding (or bound to the wrong
// control) fails here.
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/WindowHarness.h"
#include "commands/SettingsFields.h"
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qm {
namespace {

const char kDrive[] = "/dev/sr1 : ACME    , Burner 52x     , 2.00";

// A value other than the default that the field's control can hold.
std::string Sample(const SettingsField& f)
{
    switch (f.kind) {
    case FieldKind::Flag:
    case FieldKind::Option: return "1";
    case FieldKind::Number: return std::to_string(f.high);
    case FieldKind::Choice: return f.items.back();
    case FieldKind::Drive: return kDrive;
    case FieldKind::Text: return std::string("/tmp/a b/-") + f.caption;
    }
    return {};
}

std::string Name(const SettingsField& f)
{
    return std::string(f.section) + "/" + f.key + " \"" + f.caption + "\"";
}

TEST(FieldTableWindowTest, EveryFieldIsBoundOnceAndComesBackAsRestored)
{
    test::ScratchDir dir; // no cdrdao: no scan, nothing restored from a file
    test::RecordingDesktop desktop; // takes the message that cdrdao is missing
    MainWindow form;
    form.AddDriveLines(nullptr, kDrive, sizeof kDrive - 1);
    const std::vector<FieldBinding> bindings = form.Bindings();
    for (const SettingsField& f : AllFields()) {
        SCOPED_TRACE(Name(f));
        EXPECT_EQ(std::count_if(bindings.begin(), bindings.end(), [&](const FieldBinding& b) { return b.Binds(f); }),
                  1);
        JobSettings values;
        const std::string sample = Sample(f);
        ASSERT_NE(FieldValue(f, values), sample) << "the sample must differ from the default";
        SetFieldValue(f, values, sample);
        form.RestoreFields(values);
        EXPECT_EQ(FieldValue(f, form.Settings()), sample);
    }
    EXPECT_EQ(bindings.size(), AllFields().size()) << "a binding without its row";
}

} // namespace
} // namespace qm
