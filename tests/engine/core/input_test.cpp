#include "engine/core/input.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

TEST(Input, EdgesAreSeenAtTheFrameAfterTheChange) {
    Engine engine;
    struct Step {
        std::optional<bool> set;  // key change before the frame
        bool held, down, up;
    };
    const Step steps[] = {
        {true, true, true, false},
        {std::nullopt, true, false, false},
        {false, false, false, true},
        {std::nullopt, false, false, false},
    };
    for (const Step& s : steps) {
        if (s.set) {
            Input::SetKey(KeyCode::Escape, *s.set);
        }
        engine.RunFrame();
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), s.held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), s.down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), s.up);
    }
    // A tap between two frames is not lost.
    Input::SetKey(KeyCode::Space, true);
    Input::SetKey(KeyCode::Space, false);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    Input::SetMousePosition({3, 4});
    Input::SetMouseButton(0, true);
    engine.RunFrame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(3, 4));
    EXPECT_TRUE(Input::GetMouseButton(0) && Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(Input, KeyNamesRoundTrip) {
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(Input::KeyFromName(Input::KeyName(key)), key);
    }
    EXPECT_EQ(Input::KeyFromName("w"), KeyCode::W);
    EXPECT_EQ(Input::KeyFromName("return"), KeyCode::Return);
    EXPECT_EQ(Input::KeyFromName("Escape"), std::nullopt);  // names are lower case
}

}  // namespace
}  // namespace engine
