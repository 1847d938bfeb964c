// toc2mp3: the audio tracks of a cdrdao TOC file as MP3 files.
#include "Mp3Encoder.h"
#include "Names.h"
#include "Options.h"
#include "OutputFile.h"
#include "TocFile.h"
#include "TrackAudio.h"
#include "text/Latin1.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

using namespace toc2mp3;

namespace {

struct Job {
    const Track* track;
    Pieces pieces;
};

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string StemOf(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Every audio track's audio, its files checked, before anything is written.
// A track's pre-gap goes to the end of the track before it.
std::vector<Job> PlanJobs(const TocFile& toc, const std::string& tocDir)
{
    std::vector<TrackAudio> audio(toc.tracks.size());
    for (size_t i = 0; i < toc.tracks.size(); ++i)
        if (toc.tracks[i].IsAudio())
            audio[i] = ResolveTrack(toc.tracks[i], tocDir);
    std::vector<Job> jobs;
    for (size_t i = 0; i < toc.tracks.size(); ++i) {
        if (!toc.tracks[i].IsAudio())
            continue;
        Job job{&toc.tracks[i], Slice(audio[i].pieces, audio[i].startBytes, audio[i].bytes)};
        if (i + 1 < toc.tracks.size() && toc.tracks[i + 1].IsAudio()) {
            const Pieces gap = Slice(audio[i + 1].pieces, 0, audio[i + 1].startBytes);
            job.pieces.insert(job.pieces.end(), gap.begin(), gap.end());
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

void Encode(const Job& job, const Mp3Tags& tags, int kbps, const std::string& folder, const std::string& path)
{
    OutputFile out(folder);
    Mp3Encoder encoder(kbps, tags, out);
    PcmReader reader(job.pieces);
    std::vector<int16_t> samples(kEncodeFrames * 2);
    while (const size_t frames = reader.Read(samples.data(), kEncodeFrames))
        encoder.Encode(samples.data(), frames);
    encoder.Finish();
    out.Commit(path);
}

int Run(const Options& o)
{
    InstallSignalCleanup();
    const TocFile toc = ReadTocFile(o.toc);
    const std::vector<Job> jobs = PlanJobs(toc, FolderOf(o.toc));

    const std::string album = qm::Utf8OrLatin1ToUtf8(toc.cdText.Find("TITLE"));
    std::string folder = o.folder;
    MakeFolder(folder);
    if (o.albumFolder) {
        std::string name = SafeName(album);
        if (name.empty())
            name = SafeName(StemOf(o.toc)); // a CD without a title is named after its TOC file
        if (name.empty())
            name = "Album";
        folder += "/" + name;
        MakeFolder(folder);
    }

    const std::string total = std::to_string(toc.tracks.size());
    const std::string discPerformer = qm::Utf8OrLatin1ToUtf8(toc.cdText.Find("PERFORMER"));
    for (const Track& t : toc.tracks)
        if (!t.IsAudio())
            std::printf("Skipping data track %d\n", t.number);
    for (const Job& job : jobs) {
        const Track& t = *job.track;
        Mp3Tags tags;
        tags.title = qm::Utf8OrLatin1ToUtf8(t.cdText.Find("TITLE"));
        tags.artist = qm::Utf8OrLatin1ToUtf8(t.cdText.Find("PERFORMER"));
        if (tags.artist.empty())
            tags.artist = discPerformer;
        tags.album = album;
        tags.track = std::to_string(t.number) + "/" + total;
        std::printf("Encoding track %d of %s%s%s\n", t.number, total.c_str(), tags.title.empty() ? "" : ": ",
                    tags.title.c_str());
        std::fflush(stdout);
        Encode(job, tags, o.kbps, folder, folder + "/" + TrackFileName(t.number, tags.title));
    }
    std::printf("Done: %zu MP3 file(s) in %s\n", jobs.size(), folder.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    try {
        o = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << kUsage << "\n\n" << HelpText();
        return 0;
    }
    if (o.version) {
        std::cout << "toc2mp3 " << TOC2MP3_VERSION << " (Quillmoor), using LAME\n";
        return 0;
    }
    try {
        return Run(o);
    } catch (const Failure& e) {
        std::fflush(stdout);
        std::cerr << "toc2mp3: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::cerr << "toc2mp3: " << e.what() << "\n";
        return 1;
    }
}
