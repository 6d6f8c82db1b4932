#include "game/common/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace {

class Probe : public game::Singleton<Probe> {
public:
    int value = 0;
};

class Passenger : public engine::ComponentOf<Passenger> {};

engine::GameObject& ProbeObject(const char* name, bool dontDestroy = false) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<Probe>().dontDestroy = dontDestroy;
    return object;
}

TEST(SingletonTest, InstanceFindsOrCreatesOneAndKeepsIt) {
    engine::Engine engine;
    engine::LogCapture log;
    Probe& created = Probe::Instance();
    EXPECT_EQ(created.gameObject().name(), "Probe");
    created.value = 4;
    EXPECT_EQ(&Probe::Instance(), &created);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Singleton: no Probe in the loaded scenes; a new one was created"}))
        << "once, when it was created";
    EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 1u);

    const engine::ObjectId first = created.GetInstanceID();
    engine::Destroy(created.gameObject());
    engine.RunFrame();
    Probe& again = Probe::Instance();
    EXPECT_NE(again.GetInstanceID(), first) << "a destroyed instance counts as none";
    EXPECT_EQ(again.value, 0);
}

struct SceneCase {
    const char* what;
    std::function<void()> build;
    std::vector<std::string> survivors;  // objects alive after the first frame
};

TEST(SingletonTest, ASecondCopyRemovesItsWholeObjectAtTheEndOfTheFrame) {
    const SceneCase cases[] = {
        {"two in one scene: the first to wake stays",
         [] {
             ProbeObject("First");
             engine::GameObject& second = ProbeObject("Second");
             second.AddComponent<Passenger>();
         },
         {"First"}},
        {"read before its own Awake: stays registered and alive",
         [] {
             ProbeObject("Early");
             EXPECT_EQ(Probe::Instance().gameObject().name(), "Early");
         },
         {"Early"}},
    };
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        engine::SceneManager::Register("Scene", c.build);
        engine::SceneManager::LoadScene("Scene");
        engine.RunFrame();
        engine.RunFrame();
        std::vector<std::string> alive;
        for (const auto& probe : engine::FindObjectsOfType<Probe>()) {
            alive.push_back(probe->gameObject().name());
        }
        EXPECT_EQ(alive, c.survivors);
        EXPECT_TRUE(engine::FindObjectsOfType<Passenger>().empty()) << "others go with it";
        EXPECT_EQ(Probe::Instance().gameObject().name(), c.survivors.front());
    }
}

TEST(SingletonTest, DontDestroyMakesARootThatOutlivesLoadsAndItsLaterCopies) {
    engine::Engine engine;
    engine::SceneManager::Register("Menu", [] {
        engine::GameObject& parent = engine::GameObject::Create("Canvas");
        engine::GameObject& kept = ProbeObject("Kept", true);
        kept.transform().SetParent(&parent.transform());
    });
    engine::SceneManager::Register("Other", [] {});
    engine::SceneManager::LoadScene("Menu");
    engine.RunFrame();
    Probe& kept = Probe::Instance();
    EXPECT_FALSE(kept.transform().parent()) << "detached from its parent";
    kept.value = 9;

    for (const char* scene : {"Other", "Menu"}) {
        SCOPED_TRACE(scene);
        engine::SceneManager::LoadScene(scene);
        engine.RunFrame();
        engine.RunFrame();
        EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 1u);
        EXPECT_EQ(&Probe::Instance(), &kept);
        EXPECT_EQ(kept.value, 9);
    }
}

}  // namespace
