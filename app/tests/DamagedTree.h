/// \file A program's tree as installed, whose resources are the project's with one file replaced.
#pragma once

#include "foundation/Bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class DamagedTree {
public:
    /// Copies the resources into the tree and writes `contents` over `resource`, a path inside them.
    DamagedTree(const std::string& resource, const std::string& contents)
        : root_(std::filesystem::temp_directory_path() /
                ("damaged-tree-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
    {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(resources().parent_path());
        std::filesystem::copy(foundation::Bundle::mainBundle().resourcePath(), resources(),
                              std::filesystem::copy_options::recursive);
        std::ofstream(resources() / resource, std::ios::trunc) << contents;
    }
    ~DamagedTree() { std::filesystem::remove_all(root_); }
    DamagedTree(const DamagedTree&) = delete;
    DamagedTree& operator=(const DamagedTree&) = delete;

    std::filesystem::path resources() const { return root_ / "share" / "divider" / "resources"; }
    /// Copies `program` into the tree's bin/, where it takes the tree's resources; returns the copy's path.
    std::string install(const std::filesystem::path& program) const
    {
        std::filesystem::create_directories(root_ / "bin");
        std::filesystem::copy_file(program, root_ / "bin" / program.filename());
        return (root_ / "bin" / program.filename()).string();
    }

private:
    std::filesystem::path root_;
};
