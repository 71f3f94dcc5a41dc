/// \file Finding the resources folder: where the program is installed, or the build's own.
#include "Bundle.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace foundation {

namespace fs = std::filesystem;

namespace {

// A folder another user could have made or filled is never read: one that is writable by all,
// or that belongs to someone other than the program's owner (or root).
bool trusted(const fs::path& folder, uid_t owner)
{
    struct stat status {};
    return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && !(status.st_mode & S_IWOTH) &&
           (status.st_uid == owner || status.st_uid == 0);
}

// How many folders above its own a test program of the build may sit (platform/foundation).
constexpr int deepestBuildFolder = 3;

// Installed layout: <prefix>/bin/divider beside <prefix>/share. A program run from a build
// folder (CMake's, which holds CMakeCache.txt) finds the same layout in that folder's share/,
// which the build makes; the folders on the way up are trusted ones.
std::vector<fs::path> shareFolders()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    fs::path installed = executable.parent_path().parent_path() / "share";
    if (fs::is_directory(installed / "divider" / "resources", error))
        return {installed};
    struct stat status {};
    if (stat(executable.c_str(), &status) != 0)
        return {installed};
    fs::path folder = executable.parent_path();
    for (int up = 0; up <= deepestBuildFolder && trusted(folder, status.st_uid); ++up, folder = folder.parent_path()) {
        if (fs::is_regular_file(folder / "CMakeCache.txt", error))
            return {installed, folder / "share"};
        if (folder == folder.root_path())
            break;
    }
    return {installed};
}

std::string locateResources()
{
    std::vector<std::string> folders = Bundle::resourceFolders();
    std::error_code error;
    for (const std::string& folder : folders) {
        if (fs::is_directory(folder, error))
            return folder;
    }
    return folders.empty() ? std::string() : folders.back();
}

} // namespace

std::vector<std::string> Bundle::resourceFolders()
{
    std::vector<std::string> folders;
    for (const fs::path& share : shareFolders())
        folders.push_back((share / "divider" / "resources").string());
    return folders;
}

std::optional<std::string> Bundle::iconPath(int size)
{
    std::string square = std::to_string(size) + "x" + std::to_string(size);
    std::error_code error;
    for (const fs::path& share : shareFolders()) {
        fs::path candidate = share / "icons" / "hicolor" / square / "apps" / "divider.png";
        if (fs::is_regular_file(candidate, error))
            return candidate.string();
    }
    return std::nullopt;
}

Bundle::Bundle() : root_(locateResources()) {}

Bundle& Bundle::mainBundle()
{
    static Bundle bundle;
    return bundle;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type) const
{
    if (name.empty() || name.find('/') != std::string::npos || type.find('/') != std::string::npos)
        return std::nullopt;
    std::string file = type.empty() ? name : name + "." + type;
    std::error_code error;
    fs::path root(root_);
    if (fs::is_regular_file(root / file, error))
        return (root / file).string();
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error) && fs::is_regular_file(it->path() / file, error))
            return (it->path() / file).string();
    }
    return std::nullopt;
}

} // namespace foundation
