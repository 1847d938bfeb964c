#pragma once
// CD-Text as text, and the names of what we write.
#include <string>

namespace toc2mp3 {

// TOC strings are bytes: cdrdao writes CD-Text as Latin-1, people who edit a
// TOC by hand often write UTF-8. Valid UTF-8 stays, anything else is read as
// Latin-1.
std::string ToUtf8(const std::string& bytes);

// A name that stays one entry of the folder it is put in: no '/', no control
// characters, no leading dot (so never "." or ".."), at most 240 bytes; "" when
// nothing is left.
std::string SafeName(const std::string& utf8);

// "NN - Title.mp3", or "NN.mp3" without a title.
std::string TrackFileName(int number, const std::string& utf8Title);

} // namespace toc2mp3
