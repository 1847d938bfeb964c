#include "Options.h"

#include "formats/Mp3Bitrates.h"


namespace toc2mp3 {

const char* const kUsage = "usage: toc2mp3 [-d folder] [-c] -b bitrate file.toc";

std::string HelpText()
{
    return "Converts the audio tracks of a cdrdao TOC file to MP3 files, one a track,\n"
    "named \"NN - Title.mp3\" (\"NN.mp3\" for a track without a CD-Text title) and\n"
    "tagged (ID3v2) with the CD-Text titles and performers and the track number.\n"
    "\n"
    "  -d folder   where the MP3 files go (default: the current folder)\n"
    "  -c          put them in a subfolder of it named after the CD's title\n"
    "  -b bitrate  kbit/s: " + qm::FixedMp3Bitrates() + ", or 0\n"
    "              for a variable bit rate at lame's default quality (-V 4)\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "\n"
    "Data tracks are skipped. A track's pre-gap is heard at the end of the track\n"
    "before it, as a CD player plays it; the first track's pre-gap is left out.\n"
    "Audio file names in the TOC file are relative to its folder.\n";
}

namespace {

int ParseBitrate(const std::string& word)
{
    if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("toc2mp3: bad bitrate \"" + word + "\" (0 or 32 to 320 kbit/s, see --help)");
    const int kbps = std::stoi(word);
    if (!qm::IsMp3Bitrate(kbps))
        throw UsageError("toc2mp3: bad bitrate \"" + word + "\" (0 or 32 to 320 kbit/s, see --help)");
    return kbps;
}

} // namespace

Options ParseOptions(const std::vector<std::string>& args)
{
    Options o;
    bool endOfOptions = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw UsageError("toc2mp3: option " + a + " needs a value");
            return args[++i];
        };
        if (endOfOptions || a.empty() || a[0] != '-' || a == "-") {
            if (!o.toc.empty())
                throw UsageError("toc2mp3: more than one TOC file: \"" + o.toc + "\" and \"" + a + "\"");
            o.toc = a;
        } else if (a == "--") {
            endOfOptions = true;
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "-d") {
            o.folder = value();
            if (o.folder.empty())
                throw UsageError("toc2mp3: option -d needs a folder");
        } else if (a == "-c") {
            o.albumFolder = true;
        } else if (a == "-b") {
            o.kbps = ParseBitrate(value());
        } else {
            throw UsageError("toc2mp3: unknown option \"" + a + "\" (see --help)");
        }
    }
    if (o.help || o.version)
        return o;
    if (o.kbps < 0)
        throw UsageError("toc2mp3: no bitrate given (-b)");
    if (o.toc.empty())
        throw UsageError("toc2mp3: no TOC file given");
    return o;
}

} // namespace toc2mp3
