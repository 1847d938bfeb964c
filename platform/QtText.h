#pragma once
// The program's 8-bit text and Qt's strings: the one conversion, through the
// locale's encoding, every byte kept.
#include <QString>

#include <string>

namespace qm {

inline QString FromLocal8Bit(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string ToLocal8Bit(const QString& text) { return text.toLocal8Bit().toStdString(); }

} // namespace qm
