#pragma once
// The names of what we write.
#include <string>

namespace toc2mp3 {

// A name that stays one entry of the folder it is put in: no '/', no control
// characters, no leading dot (so never "." or ".."), at most 240 bytes; "" when
// nothing is left.
std::string SafeName(const std::string& utf8);

// "NN - Title.mp3", or "NN.mp3" without a title.
std::string TrackFileName(int number, const std::string& utf8Title);

} // namespace toc2mp3
