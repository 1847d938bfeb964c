#pragma once
// The program's 8-bit text and Qt's strings: the one conversion, every byte
// kept. Text is read as UTF-8; a byte that is not part of valid UTF-8 (a file
// name in Latin-1, say) becomes the lone surrogate U+DC00 + byte, which valid
// UTF-8 never yields, and turns back into that byte on the way out. Qt's own
// conversion would put U+FFFD in its place and lose the byte.
#include <QString>

#include <string>

namespace qm {

QString FromLocal8Bit(const std::string& bytes);
std::string ToLocal8Bit(const QString& text);

} // namespace qm
