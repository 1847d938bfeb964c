// quillmoor-verify SOURCE IMAGE: the report on standard output; exits 0 when
// everything matches, 1 when something differs, 2 when it cannot read.
// Kept apart from the program so that libcdio is loaded only for a verify.
#include "verify/Verify.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("Usage: quillmoor --verify SOURCE IMAGE\n"
                  "Compares SOURCE (a drive's device file, or a TOC or CUE image read as a disc)\n"
                  "with IMAGE (a TOC file, or a CUE sheet and its BIN) track by track.\n"
                  "Exits 0 when everything matches, 1 when something differs, 2 when it cannot read.");
        return 0;
    }
    // --wait-for-disc SECONDS: the window's verify after a write, whose
    // drive may still be loading the disc it has just taken in.
    verify::Source source;
    if (argc == 5 && std::strcmp(argv[1], "--wait-for-disc") == 0) {
        source.waitForDisc = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc != 3) {
        std::fputs("Usage: quillmoor --verify SOURCE IMAGE\n", stderr);
        return 2;
    }
    source.path = argv[1];
    const verify::Report report = verify::Run(source, {argv[2]}, [](const verify::Progress& p) {
        std::fprintf(stderr, "%s\n", p.text.c_str());
    });
    for (const std::string& line : report.lines)
        std::printf("%s\n", line.c_str());
    std::printf("%s\n", report.summary.c_str());
    return report.ExitCode();
}
