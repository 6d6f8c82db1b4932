/*
 * Pins down how the sprite registry treats sprites that are painted on demand. A maker function is
 * registered under a name, and a lookup by that name, from an image being drawn or through Find,
 * runs it and keeps the outcome. Counters and flags captured by the makers show when each one ran,
 * what a maker that returns nothing leaves behind, and which registration holds when a name is
 * used twice.
 */
#include "engine/ui/sprite_registry.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "tests/support/ui_canvas.h"

namespace engine::ui {
namespace {

using testing_support::AddCanvas;
using testing_support::AddImage;
using testing_support::UiWorld;

TEST(SpriteRegistry, AGeneratedSpriteIsMadeOnceByTheFirstImageThatDrawsIt) {
    UiWorld world;
    SpriteRegistry& sprites = world.ui.sprites();
    int made = 0;
    sprites.AddGenerated("maps/delta", [&made] {
        ++made;
        return std::optional<Sprite>(Sprite{"", "delta texture", {256, 128}});
    });
    EXPECT_TRUE(sprites.Contains("maps/delta"));
    Canvas& canvas = AddCanvas("Canvas");
    Image& picture = AddImage("MapButton0", canvas.transform(), {0, 0}, {200, 200});
    EXPECT_EQ(made, 0) << "nothing asked for it yet";

    // Naming the sprite and building one draw list must bring the count from 0 to 1. The later
    // Find has to answer from the kept sprite, so the count stays at 1.
    picture.SetSprite("maps/delta");
    const DrawList& list = world.ui.BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(sprites.TextureName(list.commands[0].texture), "delta texture");
    EXPECT_EQ(made, 1);
    const Sprite* found = sprites.Find("maps/delta");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "maps/delta") << "named by its registration, whatever the maker said";
    EXPECT_EQ(found->size, glm::vec2(256, 128));
    EXPECT_EQ(made, 1) << "made once";
}

TEST(SpriteRegistry, AMakerWithNothingToPaintWarnsOnceAndTheLastRegistrationWins) {
    UiWorld world;
    SpriteRegistry& sprites = world.ui.sprites();
    LogCapture log(16);
    int asked = 0;
    sprites.AddGenerated("portraits/nobody", [&asked] {
        ++asked;
        return std::optional<Sprite>();
    });
    // Both lookups give null, yet there is one call and one warning, so a failure has to be
    // remembered as well as a success.
    EXPECT_EQ(sprites.Find("portraits/nobody"), nullptr);
    EXPECT_EQ(sprites.Find("portraits/nobody"), nullptr);
    EXPECT_EQ(asked, 1) << "a maker that failed is not asked again";
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"UI: no sprite named \"portraits/nobody\"; drawn plain"});

    // Registered over a pending maker: the maker never runs. And the other way round.
    bool painted = false;
    sprites.AddGenerated("ui/button", [&painted] {
        painted = true;
        return std::optional<Sprite>(Sprite{"", "generated", {1, 1}});
    });
    sprites.Register({"ui/button", "loaded", {192, 64}});
    ASSERT_NE(sprites.Find("ui/button"), nullptr);
    EXPECT_EQ(sprites.TextureName(sprites.Find("ui/button")->textureId), "loaded");
    EXPECT_FALSE(painted);
    // This name has already been looked up and resolved to the loaded texture, and the new maker
    // must still displace that result.
    sprites.AddGenerated("ui/button", [] {
        return std::optional<Sprite>(Sprite{"", "generated", {1, 1}});
    });
    EXPECT_EQ(sprites.TextureName(sprites.Find("ui/button")->textureId), "generated");
}

}  // namespace
}  // namespace engine::ui
