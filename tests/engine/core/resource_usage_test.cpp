// The figures a long run is watched by follow what the game takes and gives back.
#include "engine/core/resource_usage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {
namespace {

TEST(ResourceUsage, ObjectsCountCreatedAndTemplatesUntilTheFrameFreesTheDestroyed) {
    Engine engine;
    // Counts are compared with this starting value, so objects the engine itself may hold do not
    // matter.
    const std::size_t before = MeasureResourceUsage().objects;
    GameObject& parent = GameObject::Create("parent");
    // As a child it is destroyed along with the parent. The three new objects are parent, child
    // and template, and only the template is left after the frame.
    GameObject::Create("child").transform().SetParent(&parent.transform());
    Templates::Create("kept for the run");
    EXPECT_EQ(MeasureResourceUsage().objects, before + 3);

    Destroy(parent);
    EXPECT_EQ(MeasureResourceUsage().objects, before + 3) << "freed at the frame's end";
    engine.RunFrame();
    EXPECT_EQ(MeasureResourceUsage().objects, before + 1);
}

TEST(ResourceUsage, HeapAndOpenFilesFollowWhatIsHeld) {
    Engine engine;
    const ResourceUsage before = MeasureResourceUsage();
    constexpr std::size_t kBlock = 8 * 1024 * 1024;
    auto block = std::make_unique<char[]>(kBlock);
    block[kBlock - 1] = 1;
    const int file = ::open("/proc/self/status", O_RDONLY);
    ASSERT_GE(file, 0);
    const ResourceUsage holding = MeasureResourceUsage();
    EXPECT_GE(holding.heapBytes, before.heapBytes + kBlock);
    // The count is exact, so measuring must not leave a descriptor of its own open.
    EXPECT_EQ(holding.openFiles, before.openFiles + 1);

    block.reset();
    ::close(file);
    const ResourceUsage after = MeasureResourceUsage();
    // Only an upper limit is checked, since the heap need not return to exactly the earlier figure
    // once the block is freed.
    EXPECT_LT(after.heapBytes, before.heapBytes + kBlock);
    EXPECT_EQ(after.openFiles, before.openFiles);
}

TEST(ResourceUsage, DescribedAsTheLogShowsIt) {
    // Megabytes are decimal: 5,630,000 / 1,000,000 is 5.63, where dividing by 1024 * 1024 would
    // give 5.37.
    EXPECT_EQ(Describe({.objects = 1234, .heapBytes = 5'630'000, .openFiles = 14}),
              "objects 1234, heap 5.63 MB, open files 14");
}

}  // namespace
}  // namespace engine
