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
    /// Copies the resources the bundle finds now and points the bundle at the copy: in memory
    /// where /dev/shm is there, as a disk file system flushes a file written over at its closing,
    /// twice an input.
    FuzzResources()
    {
        const std::filesystem::path shared = "/dev/shm";
        const std::filesystem::path parent = std::filesystem::is_directory(shared) ? shared
                                                                                   : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "divider-fuzz-XXXXXX").string();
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
        Resource& resource = resourceNamed(name);
        std::ofstream(resource.path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
        replaced_.insert(&resource);
    }

    /// Puts every resource replaced since the last restore back.
    void restore()
    {
        for (const Resource* resource : replaced_)
            std::ofstream(resource->path, std::ios::binary) << resource->original;
        replaced_.clear();
    }

private:
    struct Resource {
        std::string path;
        std::string original;
    };

    // Found and read at its first replacing: the bundle's search lists folders, once an input
    // would be too often.
    Resource& resourceNamed(const std::string& name)
    {
        auto known = resources_.find(name);
        if (known != resources_.end())
            return known->second;
        auto path = foundation::Bundle::mainBundle().pathForResource(name, "plist");
        if (!path)
            std::abort();
        std::ifstream file(*path, std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        return resources_[name] = {*path, contents.str()};
    }

    std::filesystem::path folder_;
    std::map<std::string, Resource> resources_; // by name; a map's elements stay where they are
    std::set<const Resource*> replaced_;
};
