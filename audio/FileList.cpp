#include "audio/FileList.h"

#include "formats/MusicTypes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace qm {
namespace {

const char* Kind(fs::file_type type)
{
    switch (type) {
    case fs::file_type::fifo: return "a FIFO, not a regular file";
    case fs::file_type::block:
    case fs::file_type::character: return "a device, not a regular file";
    case fs::file_type::socket: return "a socket, not a regular file";
    case fs::file_type::not_found: return "not found";
    default: return "not a regular file";
    }
}

void AddFolder(const fs::path& folder, ExpandedPaths& out)
{
    std::error_code ec;
    std::vector<std::string> found;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) {
        out.skipped.push_back({folder.string(), ec.message()});
        return;
    }
    for (; it != end; it.increment(ec)) {
        if (ec)
            break;
        const fs::path& p = it->path();
        // Type of the entry itself for folders (no following links), of the
        // target for files: a link to a track is a track.
        const fs::file_status own = it->symlink_status(ec);
        if (fs::is_directory(own) || !HasAudioExtension(p.string()))
            continue;
        const fs::file_status target = it->status(ec);
        if (fs::is_regular_file(target))
            found.push_back(p.string());
        else
            out.skipped.push_back({p.string(), Kind(target.type())});
    }
    if (ec)
        out.skipped.push_back({folder.string(), ec.message()});
    std::sort(found.begin(), found.end(), NaturalLess);
    out.files.insert(out.files.end(), found.begin(), found.end());
}

// Runs of digits compare by value; everything else by lower-case byte.
int NaturalCompare(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (std::isdigit(ca) && std::isdigit(cb)) {
            size_t ei = i, ej = j;
            while (ei < a.size() && a[ei] == '0')
                ++ei;
            while (ej < b.size() && b[ej] == '0')
                ++ej;
            size_t di = ei, dj = ej;
            while (di < a.size() && std::isdigit(static_cast<unsigned char>(a[di])))
                ++di;
            while (dj < b.size() && std::isdigit(static_cast<unsigned char>(b[dj])))
                ++dj;
            if (di - ei != dj - ej)
                return di - ei < dj - ej ? -1 : 1;
            if (const int c = a.compare(ei, di - ei, b, ej, dj - ej))
                return c;
            i = di;
            j = dj;
            continue;
        }
        const int la = std::tolower(ca), lb = std::tolower(cb);
        if (la != lb)
            return la < lb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return a.compare(b); // "01" and "1", "A" and "a": still a fixed order
}

} // namespace

bool HasAudioExtension(const std::string& path) { return IsMusicTheComposerReads(path); }

bool NaturalLess(const std::string& a, const std::string& b) { return NaturalCompare(a, b) < 0; }

ExpandedPaths ExpandPaths(const std::vector<std::string>& paths)
{
    ExpandedPaths out;
    for (const std::string& path : paths) {
        std::error_code ec;
        const fs::file_status st = fs::status(path, ec);
        if (fs::is_directory(st))
            AddFolder(path, out);
        else if (fs::is_regular_file(st))
            out.files.push_back(path);
        else
            out.skipped.push_back({path, ec && st.type() != fs::file_type::not_found ? ec.message() : Kind(st.type())});
    }
    return out;
}

void OrderForCd(std::vector<ProbeResult>& files)
{
    auto key = [](const ProbeResult& f) {
        const bool tagged = f.tags.track > 0;
        return std::make_tuple(tagged ? 0 : 1, tagged ? std::max(f.tags.disc, 1) : 0, f.tags.track);
    };
    std::stable_sort(files.begin(), files.end(), [&](const ProbeResult& a, const ProbeResult& b) {
        const auto ka = key(a), kb = key(b);
        if (ka != kb)
            return ka < kb;
        return NaturalLess(fs::path(a.path).filename().string(), fs::path(b.path).filename().string());
    });
}

} // namespace qm
