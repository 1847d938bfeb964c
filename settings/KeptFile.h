#pragma once
// Reading and replacing the files the user keeps (Quillmoor.ini, cddb.txt):
// only regular files, at most kKeptFileLimit bytes, 8-bit text.
#include <cstddef>
#include <string>

namespace qm {

constexpr size_t kKeptFileLimit = 1024 * 1024;

// The file's bytes, a UTF-8 byte-order mark left out. Empty when read, else
// the reason it was not; a UTF-16 text is refused, as it would read as
// nothing.
std::string ReadKeptFile(const std::string& path, std::string& bytes);

// Empty when the file now holds bytes, else the reason; the old file is then
// as it was. Never more bytes than a read takes.
std::string WriteKeptFile(const std::string& path, const std::string& bytes);

} // namespace qm
