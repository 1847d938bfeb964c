// The yardsticks for start-up time and idle memory: a Qt window of the same
// size as ours, empty, or ("--label") showing one label, which loads what any
// text needs (fontconfig, FreeType, HarfBuzz), or ("--page") showing in plain
// Qt what our first frame shows: eight tabs, a page of labels, edits, buttons
// and check boxes, and a text pane in a fixed-pitch font with one line.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <cstring>

namespace {

void AddPage(QWidget* window)
{
    auto* tabs = new QTabWidget(window);
    tabs->setGeometry(0, 0, 545, 209);
    QWidget* page = nullptr;
    for (const char* name : {"Read", "Write", "Copy", "Settings", "CDDB", "Tools", "TOC Tools", "About"}) {
        auto* p = new QWidget;
        tabs->addTab(p, name);
        page = page ? page : p;
    }
    (new QLabel("Save TOC As ", page))->setGeometry(16, 26, 68, 13);
    (new QLineEdit(page))->setGeometry(88, 24, 273, 21);
    (new QPushButton("Save As", page))->setGeometry(384, 24, 75, 25);
    (new QLabel("Save BIN As", page))->setGeometry(16, 66, 61, 13);
    (new QLineEdit(page))->setGeometry(88, 64, 273, 21);
    (new QPushButton("Save As", page))->setGeometry(384, 64, 75, 25);
    (new QPushButton("Go!", page))->setGeometry(384, 128, 75, 25);
    (new QCheckBox("Select Session", page))->setGeometry(160, 128, 97, 17);
    (new QLineEdit("1", page))->setGeometry(280, 128, 25, 21);
    (new QCheckBox("RAW Read", page))->setGeometry(16, 144, 120, 17);
    (new QCheckBox("Create TOC only", page))->setGeometry(16, 160, 120, 17);
    (new QCheckBox("Do not extract pre-gaps and indexes", page))->setGeometry(160, 160, 200, 17);
    auto* pane = new QPlainTextEdit(window);
    pane->setGeometry(0, 216, 545, 129);
    pane->setReadOnly(true);
    QFont mono("monospace");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(11);
    pane->setFont(mono);
    pane->setPlainText("Quillmoor scanning for devices...");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    const bool page = argc > 1 && std::strcmp(argv[1], "--page") == 0;
    QWidget window;
    window.setWindowTitle(label ? "Label window" : page ? "Page window" : "Bare window");
    window.setFixedSize(550, 351);
    if (label)
        (new QLabel("Quillmoor scanning for devices...", &window))->setGeometry(8, 8, 300, 20);
    if (page)
        AddPage(&window);
    window.show();
    return app.exec();
}
