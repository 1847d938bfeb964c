#include "audio/RawAudioTrap.h"

#include "audio/CueSheet.h"
#include "platform/Error.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qm {
namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsCompressedAudio(const std::string& name)
{
    static const char* const exts[] = {"flac", "mp3", "m4a", "aac", "opus", "ogg", "wma", "ape", "wv"};
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
        return false;
    const std::string ext = Lower(name.substr(dot + 1));
    return std::any_of(std::begin(exts), std::end(exts), [&](const char* e) { return ext == e; });
}

std::vector<std::string> Compressed(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (IsCompressedAudio(n) && std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    return out;
}

// A TOC string as cdrdao's lexer reads it: \" is a quote, \ and three
// octal digits a byte, any other backslash itself.
std::string TocString(const std::string& text, size_t& i)
{
    std::string s;
    for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            s += '"';
            ++i;
        } else if (text[i] == '\\' && i + 3 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isdigit(static_cast<unsigned char>(text[i + 2])) &&
                   std::isdigit(static_cast<unsigned char>(text[i + 3]))) {
            s += static_cast<char>(std::strtol(text.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            s += text[i];
        }
    }
    ++i;
    return s;
}

} // namespace

std::vector<std::string> CompressedAudioInToc(const std::string& bytes)
{
    std::vector<std::string> names;
    bool fileWord = false;
    for (size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '/' && i + 1 < bytes.size() && bytes[i + 1] == '/') {
            i = bytes.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (c == '"') {
            std::string s = TocString(bytes, i);
            if (fileWord)
                names.push_back(s);
            fileWord = false;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::string word;
            while (i < bytes.size() && (std::isalnum(static_cast<unsigned char>(bytes[i])) || bytes[i] == '_'))
                word += bytes[i++];
            fileWord = word == "FILE" || word == "AUDIOFILE";
        } else {
            if (!std::isspace(static_cast<unsigned char>(c)))
                fileWord = false;
            ++i;
        }
    }
    return Compressed(names);
}

std::vector<std::string> CompressedAudioInCue(const std::string& bytes) { return Compressed(CueFileNames(bytes)); }

std::vector<std::string> CompressedAudioIn(const std::string& tocOrCuePath)
{
    std::string bytes;
    const std::string problem = ReadRegularFile(tocOrCuePath, 1 << 20, bytes);
    if (!problem.empty())
        RaiseError("Cannot read " + tocOrCuePath + " : " + problem);
    const bool cue = tocOrCuePath.size() >= 4 && Lower(tocOrCuePath.substr(tocOrCuePath.size() - 4)) == ".cue";
    return cue ? CompressedAudioInCue(bytes) : CompressedAudioInToc(bytes);
}

} // namespace qm
