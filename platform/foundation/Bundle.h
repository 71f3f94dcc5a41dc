/// \file The application's resources: the installed or build-tree resources folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace foundation {

class Bundle {
public:
    /// The bundle of the running program.
    static Bundle& mainBundle();

    /// The folders where the resources are looked for, in order; the first that exists is used,
    /// else the last: the installed one beside the program (share/divider/resources), then,
    /// for a program run from its build folder where that is missing, the build's share/.
    static std::vector<std::string> resourceFolders();

    /// The program's icon, a PNG of `size` × `size` pixels: the installed one where desktops
    /// look for it beside the program (share/icons/hicolor/NxN/apps), else the one a build
    /// folder's share/ holds; nothing when neither is there.
    static std::optional<std::string> iconPath(int size);

    /// The path of resource `name` of type `type` ("plist", "aiff"), looked up in the resources
    /// folder and its immediate subfolders; nothing when there is no such file.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type) const;

    /// The resources folder in use.
    const std::string& resourcePath() const { return root_; }
    /// Points the bundle at another resources folder (tests use small fixture folders).
    void setResourcePath(std::string root) { root_ = std::move(root); }

private:
    Bundle();
    std::string root_;
};

} // namespace foundation
