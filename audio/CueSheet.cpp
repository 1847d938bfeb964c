#include "audio/CueSheet.h"

#include "audio/Probe.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "text/Latin1.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace qm {
namespace {

constexpr size_t kCueLimit = 1 << 20;

struct CueLine {
    std::string command;           // upper case
    std::vector<std::string> args; // quoted ones without their quotes
    std::string rest;              // everything after the command, trimmed
};

CueLine Tokens(const std::string& line)
{
    CueLine out;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < line.size()) {
        std::string word;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            word = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        if (out.command.empty()) {
            for (char& c : word)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out.command = word;
            skipBlanks();
            out.rest = line.substr(i);
            while (!out.rest.empty() && (out.rest.back() == ' ' || out.rest.back() == '\t'))
                out.rest.pop_back();
        } else {
            out.args.push_back(word);
        }
        skipBlanks();
    }
    return out;
}

// FILE "a b.flac" WAVE, or FILE a b.flac WAVE: the type is the last word.
std::string FileName(const CueLine& l)
{
    if (!l.rest.empty() && l.rest[0] == '"')
        return l.args.empty() ? std::string() : l.args.front();
    const size_t blank = l.rest.find_last_of(" \t");
    return blank == std::string::npos ? l.rest : l.rest.substr(0, blank);
}

// mm:ss:ff in CD frames; -1 when it is not one.
int64_t Frames(const std::string& s)
{
    int m = 0, sec = 0, f = 0;
    char tail = 0;
    if (std::sscanf(s.c_str(), "%d:%d:%d%c", &m, &sec, &f, &tail) != 3 || m < 0 || sec < 0 || sec > 59 || f < 0 ||
        f > 74)
        return -1;
    return (static_cast<int64_t>(m) * 60 + sec) * 75 + f;
}

struct Index {
    size_t file = 0;
    int64_t frames = -1; // -1: not given
};

struct RawTrack {
    int number = 0;
    bool audio = true;
    std::string title, performer;
    int64_t pregapFrames = 0;
    Index i00, i01;
};

int64_t FileFrames(const std::string& path)
{
    const ProbeResult p = ProbeFile(path);
    if (!p.decodable)
        RaiseError("Cannot read " + path + " : " + p.reason);
    return p.samples * 75 / p.rate;
}

} // namespace

std::vector<std::string> CueFileNames(const std::string& bytes)
{
    std::vector<std::string> names;
    for (const std::string& line : SplitTextLines(bytes)) {
        const CueLine l = Tokens(line);
        if (l.command == "FILE")
            names.push_back(FileName(l));
    }
    return names;
}

CueAlbum ParseCueSheet(const std::string& bytes, const std::string& folder)
{
    std::string text = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
    text = Utf8OrLatin1ToUtf8(text);

    CueAlbum album;
    std::vector<std::string> files;
    std::vector<RawTrack> tracks;
    for (const std::string& line : SplitTextLines(text)) {
        const CueLine l = Tokens(line);
        std::string* title = tracks.empty() ? &album.plan.title : &tracks.back().title;
        std::string* performer = tracks.empty() ? &album.plan.performer : &tracks.back().performer;
        if (l.command == "FILE") {
            const std::string name = FileName(l);
            files.push_back(!name.empty() && name[0] == '/' ? name : folder + "/" + name);
        } else if (l.command == "TRACK" && l.args.size() >= 2) {
            RawTrack t;
            t.number = std::atoi(l.args[0].c_str());
            t.audio = l.args[1] == "AUDIO";
            tracks.push_back(t);
        } else if (l.command == "TITLE" && !l.args.empty()) {
            *title = l.args.front();
        } else if (l.command == "PERFORMER" && !l.args.empty()) {
            *performer = l.args.front();
        } else if (l.command == "PREGAP" && !tracks.empty() && !l.args.empty()) {
            tracks.back().pregapFrames = std::max<int64_t>(Frames(l.args[0]), 0);
        } else if (l.command == "INDEX" && !tracks.empty() && l.args.size() >= 2 && !files.empty()) {
            const int number = std::atoi(l.args[0].c_str());
            Index at{files.size() - 1, Frames(l.args[1])};
            if (number == 0)
                tracks.back().i00 = at;
            else if (number == 1)
                tracks.back().i01 = at;
        }
    }

    for (size_t n = 0; n < tracks.size(); ++n) {
        const RawTrack& t = tracks[n];
        if (!t.audio || t.i01.frames < 0) {
            album.notes.push_back("Track " + std::to_string(t.number) +
                                  (t.audio ? " has no INDEX 01 and is left out" : " is not audio and is left out"));
            continue;
        }
        TrackPlan p;
        p.path = files[t.i01.file];
        p.title = t.title;
        p.performer = t.performer;
        p.startFrames = t.i01.frames;
        if (n + 1 < tracks.size()) {
            const RawTrack& next = tracks[n + 1];
            const Index& begins = next.i00.frames >= 0 ? next.i00 : next.i01;
            if (begins.frames >= 0 && begins.file == t.i01.file)
                p.lengthFrames = begins.frames - p.startFrames;
        }
        int64_t gap = t.pregapFrames;
        if (t.i00.frames >= 0) {
            if (t.i00.file == t.i01.file)
                gap += t.i01.frames - t.i00.frames;
            else
                gap += FileFrames(files[t.i00.file]) - t.i00.frames + t.i01.frames;
        }
        p.gapSamples = std::max<int64_t>(gap, 0) * kFrameSamples;
        if (p.lengthFrames == 0 || p.lengthFrames < -1) {
            album.notes.push_back("Track " + std::to_string(t.number) + " has no length and is left out");
            continue;
        }
        album.plan.tracks.push_back(p);
    }
    return album;
}

CueAlbum ReadCueSheet(const std::string& path)
{
    std::string bytes;
    const std::string problem = ReadRegularFile(path, kCueLimit, bytes);
    if (!problem.empty())
        RaiseError("Cannot read " + path + " : " + problem);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return ParseCueSheet(bytes, folder);
}

} // namespace qm
