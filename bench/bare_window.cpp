// The yardsticks for start-up time and idle memory: a Qt window of the same
// size as ours, empty, or ("--label") showing one label, which loads what any
// text needs (fontconfig, FreeType, HarfBuzz).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QWidget window;
    window.setWindowTitle(label ? "Label window" : "Bare window");
    window.setFixedSize(550, 351);
    if (label)
        (new QLabel("Quillmoor scanning for devices...", &window))->setGeometry(8, 8, 300, 20);
    window.show();
    return app.exec();
}
