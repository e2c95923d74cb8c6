// Any bytes as a tree of the log tester's folders, three bytes a step: a new folder, a link to a folder made before, or
// a link to nothing. The search lists every folder that names without "." or "-" at their start reach, each once and
// after the folder that holds it.

#include "Engine/Base/Text.h"
#include "Support/Sandbox.h"
#include "Tools/LogTestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using eFolderId = std::pair<std::uintmax_t, std::uintmax_t>;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

eFolderId folderId(const fs::path& path)
{
    struct stat status {};
    check(::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
    return {status.st_dev, status.st_ino};
}

bool isSearched(const std::string& name)
{
    return !name.starts_with('.') && !name.starts_with('-');
}

/// The folders that the names reach, by their own walk.
void reach(const fs::path& folder, std::set<eFolderId>& reached)
{
    if (!reached.insert(folderId(folder)).second)
        return;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (isSearched(entry.path().filename().string()) && entry.is_directory(error))
            reach(entry.path(), reached);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const eSandbox box;
    static const char* const kNames[] = {"a", "b", "-c", ".d", "e f", "g", "b2"};
    constexpr std::size_t kNameCount = std::size(kNames);
    constexpr std::size_t kMostSteps = 48;

    const fs::path root = toUtf8(box.path("tests"));
    fs::remove_all(root);
    fs::create_directory(root);
    std::vector<fs::path> folders{root};
    for (std::size_t at = 0; at + 3 <= size && at / 3 < kMostSteps; at += 3) {
        const fs::path parent = folders[data[at + 1] % folders.size()];
        const fs::path place = parent / kNames[data[at + 2] % kNameCount];
        std::error_code error;
        switch (data[at] % 3) {
        case 0:
            if (fs::create_directory(place, error))
                folders.push_back(place);
            break;
        case 1:
            fs::create_directory_symlink(folders[(data[at + 2] / kNameCount) % folders.size()], place, error);
            break;
        default: fs::create_directory_symlink(root / "nowhere", place, error); break;
        }
    }

    const std::vector<wxString> listed = collectTestFolders(fromUtf8(root.string()));
    std::set<eFolderId> seen;
    std::set<std::string> paths;
    for (const wxString& folder : listed) {
        const fs::path path = toUtf8(folder);
        check(seen.insert(folderId(path)).second);
        check(path == root || paths.contains(path.parent_path().string()));
        paths.insert(path.string());
    }
    std::set<eFolderId> reached;
    reach(root, reached);
    check(seen == reached);
    return 0;
}
