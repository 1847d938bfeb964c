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
#include <filesystem>
#include <system_error>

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

// The text of TITLE "..." and its kin. A CUE sheet has no escapes: a quoted
// value runs to the line's last quote, so that quotes inside it survive;
// an unquoted one is the rest of the line.
std::string Value(const std::string& rest)
{
    if (rest.empty() || rest[0] != '"')
        return rest;
    const size_t close = rest.rfind('"');
    return close == 0 ? rest.substr(1) : rest.substr(1, close - 1);
}

// FILE "a b.flac" WAVE, or FILE a b.flac WAVE: the type is the last word.
std::string FileName(const CueLine& l)
{
    const size_t blank = l.rest.find_last_of(" \t");
    if (!l.rest.empty() && l.rest[0] == '"') {
        const size_t close = l.rest.rfind('"');
        return close == 0 ? l.rest.substr(1) : l.rest.substr(1, close - 1);
    }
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
    size_t line = 0;
};

struct RawTrack {
    int number = 0;
    bool audio = true;
    size_t line = 0;
    std::string title, performer, songwriter, composer, isrc;
    int64_t pregapFrames = 0;
    int64_t lengthFrames = -1; // REM LENGTH, where the sheet's own times cannot say it
    Index i00, i01;
};

int64_t FileFrames(const std::string& path)
{
    const ProbeResult p = ProbeFile(path);
    if (!p.decodable)
        RaiseError("Cannot read " + path + " : " + p.reason);
    return p.samples * 75 / p.rate;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A value for a quoted CUE field, on one line. Its own quotes stay as they
// are: the reader takes a value to the line's last quote.
std::string CueQuoted(const std::string& text)
{
    std::string v;
    for (const char c : text)
        v += c == '\r' || c == '\n' ? ' ' : c;
    return "\"" + v + "\"";
}

// A name relative to the sheet's folder where the file lies below it.
std::string NameFromSheet(const std::string& path, const std::string& folder)
{
    const std::string prefix = folder == "/" ? folder : folder + "/";
    if (path.compare(0, prefix.size(), prefix) == 0 && path.size() > prefix.size())
        return path.substr(prefix.size());
    return path;
}

std::string TrackNumber(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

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
    AlbumPlan& plan = album.plan;
    std::vector<std::string> files;
    std::vector<RawTrack> tracks;
    size_t lineNumber = 0;
    for (const std::string& line : SplitTextLines(text)) {
        ++lineNumber;
        CueLine l = Tokens(line);
        if (l.command == "REM") {
            // REM COMPOSER "..." and our REM LENGTH; other remarks are not ours.
            l = Tokens(l.rest);
            if (l.command != "COMPOSER" && l.command != "LENGTH")
                continue;
        }
        const bool disc = tracks.empty();
        if (l.command == "FILE") {
            const std::string name = FileName(l);
            files.push_back(!name.empty() && name[0] == '/' ? name : folder + "/" + name);
        } else if (l.command == "TRACK" && l.args.size() >= 2) {
            RawTrack t;
            t.number = std::atoi(l.args[0].c_str());
            t.audio = l.args[1] == "AUDIO";
            t.line = lineNumber;
            tracks.push_back(t);
        } else if (l.command == "TITLE") {
            (disc ? plan.title : tracks.back().title) = Value(l.rest);
        } else if (l.command == "PERFORMER") {
            (disc ? plan.performer : tracks.back().performer) = Value(l.rest);
        } else if (l.command == "SONGWRITER") {
            (disc ? plan.songwriter : tracks.back().songwriter) = Value(l.rest);
        } else if (l.command == "COMPOSER") {
            (disc ? plan.composer : tracks.back().composer) = Value(l.rest);
        } else if (l.command == "CATALOG" && disc) {
            plan.catalog = CleanCatalog(Value(l.rest));
            if (plan.catalog.empty())
                album.notes.push_back("Line " + std::to_string(lineNumber) + ": the catalogue number is not valid and is left out");
        } else if (l.command == "ISRC" && !disc) {
            tracks.back().isrc = CleanIsrc(Value(l.rest));
            if (tracks.back().isrc.empty())
                album.notes.push_back("Line " + std::to_string(lineNumber) + ": the ISRC is not valid and is left out");
        } else if (l.command == "LENGTH" && !disc && !l.args.empty()) {
            tracks.back().lengthFrames = Frames(l.args[0]);
        } else if (l.command == "PREGAP" && !disc && !l.args.empty()) {
            tracks.back().pregapFrames = std::max<int64_t>(Frames(l.args[0]), 0);
        } else if (l.command == "INDEX" && !disc && l.args.size() >= 2 && !files.empty()) {
            const int number = std::atoi(l.args[0].c_str());
            Index at{files.size() - 1, Frames(l.args[1]), lineNumber};
            if (number == 0)
                tracks.back().i00 = at;
            else if (number == 1)
                tracks.back().i01 = at;
        }
    }

    auto refuse = [&](const Index& at, const std::string& why) {
        RaiseError("Line " + std::to_string(at.line) + ": " + why);
    };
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
        p.songwriter = t.songwriter;
        p.composer = t.composer;
        p.isrc = t.isrc;
        p.startFrames = t.i01.frames;
        p.lengthFrames = t.lengthFrames;
        p.gapSamples = t.pregapFrames * kFrameSamples;
        // The audio from INDEX 00 to INDEX 01 is the rip's pregap: kept
        // as this track's pregap, not replaced by silence.
        if (t.i00.frames >= 0 && t.i00.file == t.i01.file) {
            if (t.i00.frames > t.i01.frames)
                refuse(t.i00, "track " + TrackNumber(t.number) + "'s INDEX 00 comes after its INDEX 01");
            p.startFrames = t.i00.frames;
            p.index1Frames = p.audioPregapFrames = t.i01.frames - t.i00.frames;
        } else if (t.i00.frames >= 0 && n > 0 && tracks[n - 1].i01.file == t.i00.file) {
            // INDEX 00 in the previous file: that file's end, which the
            // previous track keeps, and this file's start.
            p.startFrames = 0;
            p.index1Frames = t.i01.frames;
            p.audioPregapFrames = std::max<int64_t>(FileFrames(files[t.i00.file]) - t.i00.frames, 0) + t.i01.frames;
        } else if (t.i00.frames >= 0) {
            // Its audio is nowhere in what goes before: silence of its length.
            p.gapSamples += std::max<int64_t>(FileFrames(files[t.i00.file]) - t.i00.frames + t.i01.frames, 0) *
                            kFrameSamples;
        }
        if (n + 1 < tracks.size() && p.lengthFrames < 0) {
            const RawTrack& next = tracks[n + 1];
            const Index& begins = next.i00.frames >= 0 && next.i00.file == next.i01.file ? next.i00 : next.i01;
            if (begins.frames >= 0 && begins.file == t.i01.file) {
                if (begins.frames < p.startFrames)
                    refuse(begins, "track " + TrackNumber(next.number) + " begins at " + MsfText(begins.frames) +
                                       ", before track " + TrackNumber(t.number) + " (line " +
                                       std::to_string(t.i01.line) + ") at " + MsfText(p.startFrames));
                p.lengthFrames = begins.frames - p.startFrames;
            }
        }
        if (p.lengthFrames == 0) {
            album.notes.push_back("Track " + std::to_string(t.number) + " has no length and is left out");
            continue;
        }
        plan.tracks.push_back(p);
    }
    return album;
}

CueAlbum ReadCueSheet(const std::string& path)
{
    std::string bytes;
    const std::string problem = ReadRegularFile(path, kCueLimit, bytes);
    if (!problem.empty())
        RaiseError("Cannot read " + path + " : " + problem);
    try {
        return ParseCueSheet(bytes, FolderOf(path));
    } catch (const Error& e) {
        RaiseError(path + ", " + e.what());
    }
}

std::string CueSheetText(const AlbumPlan& plan, const std::string& folder)
{
    std::string out;
    auto field = [&](const char* indent, const char* name, const std::string& value) {
        if (!value.empty())
            out += std::string(indent) + name + " " + CueQuoted(value) + "\n";
    };
    if (!plan.catalog.empty())
        out += "CATALOG " + plan.catalog + "\n";
    field("", "PERFORMER", plan.performer);
    field("", "TITLE", plan.title);
    field("", "SONGWRITER", plan.songwriter);
    field("", "REM COMPOSER", plan.composer);
    const std::vector<TrackPlan>& tracks = plan.tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TrackPlan& t = tracks[i];
        const TrackPlan* prev = i ? &tracks[i - 1] : nullptr;
        const TrackPlan* next = i + 1 < tracks.size() ? &tracks[i + 1] : nullptr;
        // A track whose pregap reaches back into the previous file has its
        // INDEX 00 there, before its own FILE line.
        const int64_t reach = prev && t.startFrames == 0 ? t.audioPregapFrames - t.index1Frames : 0;
        const bool continues = prev && prev->path == t.path && prev->lengthFrames >= 0 &&
                               prev->startFrames + prev->lengthFrames == t.startFrames;
        const std::string number = TrackNumber(static_cast<int>(i + 1));
        const bool indexInPrevFile = reach > 0 && !continues;
        if (!continues && !indexInPrevFile)
            out += "FILE " + CueQuoted(NameFromSheet(t.path, folder)) + " WAVE\n";
        out += "  TRACK " + number + " AUDIO\n";
        field("    ", "TITLE", t.title);
        field("    ", "PERFORMER", t.performer);
        field("    ", "SONGWRITER", t.songwriter);
        field("    ", "REM COMPOSER", t.composer);
        if (!t.isrc.empty())
            out += "    ISRC " + t.isrc + "\n";
        if (t.gapSamples > 0)
            out += "    PREGAP " + MsfText((t.gapSamples + kFrameSamples / 2) / kFrameSamples) + "\n";
        // The next track in this file ends this one; else the length, where
        // it is not "to the end", goes into a remark of our own.
        const bool endsAtNext = next && next->path == t.path && t.lengthFrames >= 0 &&
                                t.startFrames + t.lengthFrames == next->startFrames;
        if (t.lengthFrames >= 0 && !endsAtNext)
            out += "    REM LENGTH " + MsfText(t.lengthFrames) + "\n";
        if (indexInPrevFile) {
            const int64_t prevEnd =
                prev->lengthFrames >= 0 ? prev->startFrames + prev->lengthFrames : FileFrames(prev->path);
            out += "    INDEX 00 " + MsfText(std::max<int64_t>(prevEnd - reach, 0)) + "\n";
            out += "FILE " + CueQuoted(NameFromSheet(t.path, folder)) + " WAVE\n";
        } else if (t.index1Frames > 0) {
            out += "    INDEX 00 " + MsfText(t.startFrames) + "\n";
        }
        out += "    INDEX 01 " + MsfText(t.startFrames + std::max<int64_t>(t.index1Frames, 0)) + "\n";
    }
    return out;
}

void SaveCueSheet(const AlbumPlan& plan, const std::string& path)
{
    const std::string kind = NotRegularFileKind(path);
    if (!kind.empty())
        RaiseError("Cannot save the compilation as " + path + ": it is " + kind + ", not a file.");
    // The sheet names its music files from its own folder: written through
    // a link into another folder, those names would lead nowhere.
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target = path;
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++links) {
        const fs::path to = fs::read_symlink(target, error);
        target = to.is_absolute() ? to : target.parent_path() / to;
    }
    if (target != fs::path(path)) {
        // Also a link to nothing yet: the file it would make is what counts.
        std::error_code targetError, folderError;
        target = fs::weakly_canonical(target, targetError);
        const fs::path here = fs::weakly_canonical(FolderOf(path), folderError);
        if (targetError || folderError || target.parent_path() != here)
            RaiseError("Cannot save the compilation as " + path + ": it is a link to " + target.string() +
                       ", in another folder, from where the sheet's names would not lead to its music files.");
    }
    const std::string problem = ReplaceRegularFile(path, CueSheetText(plan, FolderOf(path)));
    if (!problem.empty())
        RaiseError("Cannot write " + path + " : " + problem);
}

} // namespace qm
