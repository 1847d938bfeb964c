#pragma once
// The scripted cdrdao of the window suites: one script for every suite, in
// the scratch folder. Every run records its words in argv-<subcommand>.txt;
// scanbus counts itself in scans.txt, says the banner (if any) on stderr and
// prints the drive lines of drives.txt. What a subcommand does beyond that
// is the suite's scene: a shell fragment run in the script, with its words.
#include "commands/DriveLine.h"
#include "support/ScratchDir.h"

#include <cstdio>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qm::test {

class ScriptedCdrdao {
public:
    static constexpr const char* kReader = "0,1,0: ACME    , Reader 48x     , 1.00";
    static constexpr const char* kBurner = "/dev/sr1 : ACME    , Burner 52x     , 2.00";

    explicit ScriptedCdrdao(ScratchDir& dir, const std::vector<std::string>& drives = {kReader, kBurner})
        : dir_(dir)
    {
        dir_.WriteScript("cdrdao", R"(here=$(dirname "$0")
sub=${1:-none}
for a in "$@"; do printf '%s\n' "$a"; done > "$here/argv-$sub.txt"
if [ "$sub" = scanbus ]; then
  echo scan >> "$here/scans.txt"
  [ -f "$here/banner.txt" ] && cat "$here/banner.txt" >&2
  [ -f "$here/drives.txt" ] && cat "$here/drives.txt"
fi
[ -f "$here/scene-$sub.sh" ] && . "$here/scene-$sub.sh"
exit 0
)");
        SetDrives(drives);
    }

    // The drive lines the next scan prints, one a line, as given. The
    // device files of those in the device form are there (in the scratch
    // folder, which stands for /dev); those of drives no longer listed are
    // gone, as an unplugged drive's are.
    void SetDrives(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        Write("drives.txt", text);
        for (const std::string& file : deviceFiles_)
            std::remove(dir_.File(file).c_str());
        deviceFiles_.clear();
        for (const std::string& line : lines) {
            const Drive drive(line);
            if (drive.deviceFile.compare(0, 5, "/dev/") == 0) {
                deviceFiles_.push_back(drive.deviceFile.substr(5));
                Write(deviceFiles_.back(), "");
            }
        }
    }
    // Unplugs a drive without a new scan: its device file goes.
    void Unplug(const std::string& deviceFile) { std::remove(dir_.File(deviceFile.substr(5)).c_str()); }
    // What scanbus says on stderr before its drives ("" for nothing).
    void SetBanner(const std::string& banner) { Write("banner.txt", banner.empty() ? "" : banner + "\n"); }
    // What the subcommand does after recording its words.
    void Scene(const std::string& subcommand, const std::string& shell) { Write("scene-" + subcommand + ".sh", shell); }

    // The words of the subcommand's last run, one a line; empty if none.
    std::vector<std::string> Argv(const std::string& subcommand) const
    {
        std::ifstream in(dir_.File("argv-" + subcommand + ".txt"), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
    // How many scans ran.
    int Scans() const
    {
        std::ifstream in(dir_.File("scans.txt"));
        int n = 0;
        for (std::string l; std::getline(in, l);)
            ++n;
        return n;
    }

private:
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir_.File(name), std::ios::binary | std::ios::trunc) << text;
    }
    ScratchDir& dir_;
    std::vector<std::string> deviceFiles_; // within the scratch folder
};

} // namespace qm::test
