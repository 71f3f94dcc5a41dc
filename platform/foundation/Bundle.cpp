/// \file Finding the resources folder: beside the installed program, else the source tree's.
#include "Bundle.h"

#include <filesystem>
#include <system_error>

namespace foundation {

namespace fs = std::filesystem;

namespace {

// Installed layout: <prefix>/bin/divider beside <prefix>/share.
std::optional<fs::path> installedShareFolder()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return executable.parent_path().parent_path() / "share";
}

std::string locateResources()
{
    std::vector<std::string> folders = Bundle::resourceFolders();
    std::error_code error;
    for (const std::string& folder : folders) {
        if (fs::is_directory(folder, error))
            return folder;
    }
    return folders.back();
}

} // namespace

std::vector<std::string> Bundle::resourceFolders()
{
    std::vector<std::string> folders;
    if (auto share = installedShareFolder())
        folders.push_back((*share / "divider" / "resources").string());
    folders.push_back(DIVIDER_BUILD_RESOURCES);
    return folders;
}

std::optional<std::string> Bundle::iconPath(int size)
{
    std::string square = std::to_string(size) + "x" + std::to_string(size);
    std::vector<fs::path> candidates;
    if (auto share = installedShareFolder())
        candidates.push_back(*share / "icons" / "hicolor" / square / "apps" / "divider.png");
    candidates.push_back(fs::path(DIVIDER_BUILD_ICONS) / square / "apps" / "divider.png");
    std::error_code error;
    for (const fs::path& candidate : candidates) {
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
