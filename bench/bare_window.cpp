// The yardstick for start-up time and idle memory: a bare Qt window of the
// same size as ours, with nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare window");
    window.setFixedSize(550, 351);
    window.show();
    return app.exec();
}
