/// \file A copy of the program's resources in a folder of its own, where a fuzz input can stand
/// in for one file at a time.
#pragma once

#include "foundation/Bundle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

class FuzzResources {
public:
    /// Copies the resources the bundle finds now and points the bundle at the copy.
    FuzzResources()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "divider-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        std::filesystem::copy(foundation::Bundle::mainBundle().resourcePath(), folder_,
                              std::filesystem::copy_options::recursive);
        foundation::Bundle::mainBundle().setResourcePath(folder_.string());
    }
    ~FuzzResources() { std::filesystem::remove_all(folder_); }

    /// Puts `bytes` in the place of resource `name` of type "plist", until restore().
    void replace(const std::string& name, const uint8_t* bytes, size_t size)
    {
        auto path = foundation::Bundle::mainBundle().pathForResource(name, "plist");
        if (!path)
            std::abort();
        if (!originals_.contains(*path)) {
            std::ifstream file(*path, std::ios::binary);
            std::ostringstream contents;
            contents << file.rdbuf();
            originals_[*path] = contents.str();
        }
        std::ofstream(*path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
        replaced_.insert(*path);
    }

    /// Puts every resource replaced since the last restore back.
    void restore()
    {
        for (const std::string& path : replaced_)
            std::ofstream(path, std::ios::binary) << originals_.at(path);
        replaced_.clear();
    }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::string> originals_;
    std::set<std::string> replaced_;
};
