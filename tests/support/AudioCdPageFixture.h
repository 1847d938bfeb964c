#pragma once
// The real window with a scripted cdrdao that knows one burner, on the
// Audio CD page: music files made in the test's folder, composed audio in
// the test's own cache, and the desktop's messages and questions recorded.
#include "audio/AudioPlan.h"
#include "support/AudioFixture.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchDir.h"
#include "support/ScriptedCdrdao.h"
#include "support/ToneFiles.h"
#include "support/WindowHarness.h"
#include "ui/dialogs/WriteCdDialog.h"
#include "ui/pages/AudioCdPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/DriveComboBox.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace qm::test {

// A WAV header that claims `seconds` of CD audio over a sparse file: long
// audio that costs no disk and no time to make.
inline void WriteLongWav(const std::string& path, int64_t seconds)
{
    const uint32_t bytes = static_cast<uint32_t>(seconds * kCdRate * 4);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        std::ofstream f(path, std::ios::binary);
        WriteCdWavHeader(f, bytes);
    }
    std::filesystem::resize_file(path, 44 + static_cast<uintmax_t>(bytes));
}

class AudioCdPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ScriptedCdrdao cdrdao(dir, {ScriptedCdrdao::kBurner});
        form = ShownForm();
        ASSERT_TRUE(WaitCompleted(*form));
        form->settingsPage->writerDriveBox->setCurrentIndex(0);
        page = form->audioCdPage;
        ASSERT_NE(page, nullptr);
        desktop.Forget();
        // Composed audio goes to the cache: this test's own.
        oldCache = qgetenv("XDG_CACHE_HOME");
        hadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(dir.File("cache")));
    }
    void TearDown() override
    {
        form.reset();
        if (hadCache)
            qputenv("XDG_CACHE_HOME", oldCache);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    QByteArray oldCache;
    bool hadCache = false;

    std::string Music(const std::string& name, int seconds, Kind kind = Kind::Wav, int rate = 44100,
                      int channels = 2)
    {
        return WriteTone(dir.File("music/" + name), {kind, rate, channels, static_cast<int64_t>(seconds) * rate});
    }
    void ShowPage()
    {
        form->pageTabs->setCurrentWidget(page);
        ASSERT_NE(page->trackTable, nullptr);
    }
    // Waits until the page holds n tracks and reads no more files.
    bool WaitTracks(int n)
    {
        const bool done =
            QTest::qWaitFor([&] { return !page->Busy() && page->trackTable && page->trackTable->rowCount() == n; }, 20000);
        if (!done)
            ADD_FAILURE() << "busy " << page->Busy() << ", "
                          << (page->trackTable ? page->trackTable->rowCount() : -1) << " tracks";
        return done;
    }
    Lines Column(int column)
    {
        Lines cells;
        for (int r = 0; r < page->trackTable->rowCount(); ++r)
            cells.push_back(page->trackTable->item(r, column)->text().toStdString());
        return cells;
    }
    // The dialog looks at the disc as it opens; its Write waits for the look.
    bool LookedAt(WriteCdDialog* dialog)
    {
        return dialog && QTest::qWaitFor([&] { return !dialog->Looking(); }, 20000) && WaitCompleted(*form);
    }
    // Write CD, then the dialog's Write with what set makes of its choices.
    void WriteCd(const std::function<void(WriteCdDialog&)>& set = {})
    {
        page->writeCdButton->click();
        WriteCdDialog* dialog = page->WriteDialog();
        ASSERT_NE(dialog, nullptr) << ::testing::PrintToString(desktop.Shown());
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_TRUE(LookedAt(dialog));
        if (set)
            set(*dialog);
        dialog->writeButton->click();
    }
    Lines Argv(const std::string& subcommand) { return SplitLines(ReadFile(dir.File("argv-" + subcommand + ".txt"))); }
    bool ShownHas(const std::string& text)
    {
        for (const std::string& s : desktop.Shown())
            if (s.find(text) != std::string::npos)
                return true;
        return false;
    }

    ScratchDir dir;
    RecordingDesktop desktop;
    std::unique_ptr<MainWindow> form;
    AudioCdPage* page = nullptr;
};

} // namespace qm::test
