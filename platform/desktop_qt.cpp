#include "platform/QtPlatform.h"

#include <QMessageBox>

namespace qm {
namespace {
const char kTitle[] = "Quillmoor";
}

void QtDesktop::ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, kTitle, QString::fromLocal8Bit(text.c_str()), QMessageBox::Ok);
    box.exec();
}

void QtDesktop::ShowError(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, kTitle, QString::fromLocal8Bit(text.c_str()), QMessageBox::Ok);
    box.exec();
}

} // namespace qm
