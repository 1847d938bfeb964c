/*
 * Shows a fixed text and a picture that opens the project's homepage when pressed. LayoutRows
 * names and places the two controls; Bind fetches them by the same names, sets the text and puts
 * an event filter on the picture. The filter calls GoHomepage, which hands the address to the
 * desktop.
 */
#include "ui/pages/AboutPage.h"

#include "platform/Desktop.h"
#include "ui/Application.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

#include <functional>

namespace qm {
namespace {

using K = ControlKind;

QStringList AboutText()
{
    return {
        "Quillmoor is a Graphical User Interface for CDRDAO.",
        "",
        "Free software under the GNU GPL, version 2 or later.",
        "Copyright (C) the Quillmoor developers.",
        "",
        "You can visit Quillmoor Home Page at",
        AboutPage::kHomepage,
        "",
        "You can visit CDRDAO Home Page at",
        AboutPage::kCdrdaoHomepage,
    };
}

class MousePressFilter : public QObject {
public:
    MousePressFilter(QObject* parent, std::function<void()> onPress) : QObject(parent), onPress_(std::move(onPress))
    {
    }
    // Runs the callback on a press of any mouse button and returns false, so that the label still
    // gets the event itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            Guarded(onPress_);
        return false;
    }

private:
    std::function<void()> onPress_;
};

} // namespace

const char* const AboutPage::kHomepage = "https://quillmoor.example.org/";
const char* const AboutPage::kCdrdaoHomepage = "https://cdrdao.sourceforge.net/";

const std::vector<ControlRow>& AboutPage::LayoutRows()
{
    static const std::vector<ControlRow> rows = {
        {"homepageImage", K::Image, "aboutTab", {56, 40, 33, 33}, "", 0, nullptr, {}, 0, 0, 0, 0, 0, AboutPage::kHomepage},
        {"aboutText", K::Memo, "aboutTab", {136, 8, 273, 157}, "", kReadOnly},
    };
    return rows;
}

AboutPage::AboutPage(QWidget* parent) : Page(parent) {}

void AboutPage::Bind()
{
    Take(homepageImage, "homepageImage");
    Take(aboutText, "aboutText");
    aboutText->setPlainText(AboutText().join(QLatin1Char('\n')));
    // QLabel has no clicked signal, hence the filter; the label is its parent and deletes it.
    homepageImage->installEventFilter(new MousePressFilter(homepageImage, [this] { GoHomepage(); }));
}

void AboutPage::GoHomepage() { Desktop().Open(kHomepage); }

} // namespace qm
