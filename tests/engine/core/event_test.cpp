// Events: order, identity, changes during Invoke, owners that are gone.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string id;
    void On(int v) { log->push_back(id + std::to_string(v)); }
    void Other(int v) { log->push_back(id + "other" + std::to_string(v)); }
};

TEST(Event, OrderIdentityAndRemoval) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);  // twice: called twice
    e.Add(&a, &Listener::Other);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "aother1"}));

    log.clear();
    e.Remove(&a, &Listener::On);     // the last one added
    e.Remove(&b, &Listener::Other);  // not there: nothing
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "aother2"}));
    EXPECT_EQ(e.size(), 3u);
    e.RemoveAll(&a);
    EXPECT_EQ(e.size(), 1u);
}

TEST(Event, ChangesDuringInvoke) {
    std::vector<std::string> log;
    Event<int> e;
    Listener late{&log, "late"}, victim{&log, "victim"};
    int token = 0;
    e.Add(&token, [&](int v) {
        log.push_back("first" + std::to_string(v));
        e.Add(&late, &Listener::On);       // not called in this Invoke
        e.Remove(&victim, &Listener::On);  // no longer called
        e.Remove(&token);                  // itself
    });
    e.Add(&victim, &Listener::On);
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "late2"}));
}

TEST(Event, HandlerOfADestroyedComponentIsSkippedAndCopiesRepointOwners) {
    struct Counter : ComponentOf<Counter> {
        int hits = 0;
        Event<> changed;
        void Hit() { ++hits; }
    };
    Engine engine;
    GameObject& g = GameObject::Create("g");
    Ref<Counter> c = g.AddComponent<Counter>();
    Event<> e;
    e.Add(c.get(), &Counter::Hit);
    Destroy(g);
    engine.RunFrame();
    e.Invoke();  // no crash, nothing called
    EXPECT_EQ(e.size(), 1u);

    // An event inside a copied tree calls the copy, not the original.
    GameObject& t = GameObject::Create("t");
    Counter& original = t.AddComponent<Counter>();
    original.changed.Add(&original, &Counter::Hit);
    Ref<Counter> copy = Instantiate(t).GetComponent<Counter>();
    copy->changed.Invoke();
    EXPECT_EQ(copy->hits, 1);
    EXPECT_EQ(original.hits, 0);
}

}  // namespace
}  // namespace engine
