// Resources: a template made by name on the first load and kept, and nothing for a name
// nobody registered.

#include "engine/core/resources.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {
namespace {

TEST(Resources, MakesATemplateOnItsFirstLoadAndKeepsIt) {
    Engine engine;
    int made = 0;
    Resources::Register("Toast", [&made]() -> GameObject& {
        ++made;
        return Templates::Create("Toast");
    });
    EXPECT_EQ(made, 0) << "nothing is made before it is asked for";
    EXPECT_EQ(Resources::Load("Tost"), nullptr);

    const GameObject* toast = Resources::Load("Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isTemplate());
    EXPECT_EQ(toast->name(), "Toast");
    EXPECT_EQ(Resources::Load("Toast"), toast);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Instantiate(*toast).name(), "Toast(Clone)");

    // Registered again, the name stands for what the new maker makes.
    Resources::Register("Toast", []() -> GameObject& { return Templates::Create("Notice"); });
    ASSERT_NE(Resources::Load("Toast"), nullptr);
    EXPECT_EQ(Resources::Load("Toast")->name(), "Notice");
}

}  // namespace
}  // namespace engine
