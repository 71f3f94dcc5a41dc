/// \file The heap that loading a layout takes, counted by this test program's own operator new.
#include "foundation/tests/FixtureResources.h"
#include "ui/ViewController.h"
#include "ui/tests/LoadError.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {
size_t liveBytes = 0, peakBytes = 0;
} // namespace

void* operator new(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    liveBytes += malloc_usable_size(block);
    peakBytes = std::max(peakBytes, liveBytes);
    return block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    liveBytes -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace {

class Screen : public ui::ViewController {
public:
    Screen() : ViewController("Screen") {}
};

using LayoutMemory = FixtureResources;

// The heap at its highest while `Screen` loads from `folder`.
size_t peakOfLoadingFrom(const std::filesystem::path& folder)
{
    foundation::Bundle::mainBundle().setResourcePath(folder.string());
    Screen screen;
    peakBytes = liveBytes;
    const size_t before = liveBytes;
    screen.view();
    return peakBytes - before;
}

} // namespace

// Every open level of the tree once kept its own text of where it stands, file name included.
TEST_F(LayoutMemory, OpenLevelsKeepNoTextOfTheirOwn)
{
    const int depth = 30;
    const std::filesystem::path near = foundation::Bundle::mainBundle().resourcePath();
    std::filesystem::path far = near;
    for (int i = 0; i < 15; ++i)
        far /= std::string(200, 'd');
    std::filesystem::create_directories(far);
    for (const auto& folder : {near, far})
        std::ofstream(folder / "Screen.plist") << nestedViewsLayout(depth);

    const size_t nameLength = far.string().size() - near.string().size();
    const size_t extra = peakOfLoadingFrom(far) - peakOfLoadingFrom(near);
    // A few copies of the name for the file, none for each level.
    EXPECT_LT(extra, 8 * nameLength) << "a name " << nameLength << " bytes longer costs " << extra << " bytes";
}
