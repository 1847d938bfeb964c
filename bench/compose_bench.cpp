// Composes the named files, in the order given, into OUTDIR/audio.wav and
// audio.toc, as the Audio CD tab will; prints the seconds it took and what
// it made. bench/compose_bench.sh times it against flac and sox.
//   compose_bench OUTDIR FILE...
#include "audio/Compose.h"
#include "audio/Probe.h"
#include "platform/Error.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: compose_bench OUTDIR FILE...\n");
        return 2;
    }
    std::vector<qm::ProbeResult> probes;
    for (int i = 2; i < argc; ++i)
        probes.push_back(qm::ProbeFile(argv[i]));
    const qm::AlbumPlan plan = qm::PlanFromProbes(probes);
    const auto start = std::chrono::steady_clock::now();
    try {
        const qm::ComposeResult r = qm::Compose(plan, argv[1], {}, nullptr);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.3f s, %zu tracks, %lld frames, %s\n", s, plan.tracks.size(),
                    static_cast<long long>(r.totalFrames), r.wavPath.c_str());
    } catch (const qm::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
