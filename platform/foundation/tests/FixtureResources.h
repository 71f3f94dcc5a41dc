/// \file A test fixture that points the bundle at a temporary folder of resources and keeps the log.
#pragma once

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

class FixtureResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPath_ = foundation::Bundle::mainBundle().resourcePath();
        folder_.emplace("resources-fixture");
        foundation::Bundle::mainBundle().setResourcePath(folder_->path().string());
        foundation::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        foundation::setLogSink({});
        foundation::Bundle::mainBundle().setResourcePath(savedPath_);
        folder_.reset();
    }

    /// Writes `name`.plist holding `body` (XML inside the plist element) into the folder.
    void writeTable(const std::string& name, const std::string& body)
    {
        writeFile(name + ".plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n");
    }

    /// Copies the packaged layout `name` into the folder, so that a panel can load there.
    void copyLayout(const std::string& name)
    {
        std::filesystem::copy_file(std::filesystem::path(savedPath_) / "layouts" / (name + ".plist"),
                                   *folder_ / (name + ".plist"));
    }

    void writeFile(const std::string& file, const std::string& contents)
    {
        std::ofstream(*folder_ / file, std::ios::binary) << contents;
    }

    std::vector<std::string> logLines;

private:
    std::string savedPath_;
    std::optional<TemporaryFolder> folder_;
};
