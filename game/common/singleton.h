#pragma once
// Singleton<T>: one registered instance of the component T, reachable through
// T::Instance(). The instance is found in the loaded scenes on first use, or
// created on a new game object named after T, with a warning line (a scene
// that should hold one does not, or it was read too early). A second T that comes to life
// while the registered one is live removes its whole game object at the end of
// the frame, so a scene loaded again cannot double the menu's managers.
// `dontDestroy` keeps the registered instance's game object across scene loads.
//
//   class MapManager : public game::Singleton<MapManager> { ... };
//
// A derived class with its own Awake calls Singleton::Awake() first. Base lets
// a singleton also be a component interface (Singleton<MapManager, SomeScreen>).

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

template <class T, class Base = engine::Component>
class Singleton : public engine::ComponentOf<T, Base> {
public:
    bool dontDestroy = false;

    // The registered instance; never none (a bare T is created when the loaded
    // scenes hold none).
    static T& Instance() {
        if (!m_instance) {
            m_instance = engine::FindObjectOfType<T>();
        }
        if (!m_instance) {
            const std::string name = engine::TypeName<T>();
            engine::Debug::LogWarning("Singleton: no " + name +
                                      " in the loaded scenes; a new one was created");
            engine::GameObject& object = engine::GameObject::Create(name);
            m_instance = engine::Ref<T>(object.AddComponent<T>());
        }
        return *m_instance;
    }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (m_instance && m_instance.get() != self) {
            engine::Destroy(this->gameObject());
            return;
        }
        m_instance = engine::Ref<T>(self);
        if (dontDestroy) {
            this->transform().SetParent(nullptr);
            engine::DontDestroyOnLoad(this->gameObject());
        }
    }

private:
    // A weak handle: it reads as none once the instance is destroyed, also
    // across engine contexts.
    inline static engine::Ref<T> m_instance;
};

}  // namespace game
