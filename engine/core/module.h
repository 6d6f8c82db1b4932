#pragma once
// Engine modules: the platform (window and input devices), physics, UI, audio
// and rendering. Each module owns its state, keeps its own library's types in
// its private headers, and has a back end that needs no device, so a run
// without a window, a GPU or a sound card still runs every module.
//
// A module is installed into one slot of the engine before the first frame
// and lives until the engine ends: after every object is gone, modules are
// destroyed in reverse slot order. Within each hook point modules are called
// in slot order (platform first, render last).
//
// Hook points in the frame (see engine.h for the whole frame):
//   BeginFrame    step 1, after time, before the frame's input is taken, so a
//                 device can report this frame's events;
//   FixedStep     step 3, after each fixed step's FixedUpdate callbacks;
//   AfterUpdate   after LateUpdate (step 6): placement is final for the frame;
//   Render        step 7, before the end-of-frame routines;
//   EndOfFrame    after destruction (step 8), before scene changes;
//   SceneUnloaded after a scene's objects are destroyed, before the next
//                 scene is built;
//   Quit          after every quit callback has run;
//   LowMemory     when the platform warns that memory runs low (between
//                 frames, or as a frame's events are taken): drop what can be
//                 made again when it is next needed.

namespace engine {

enum class ModuleSlot : int { Platform, Physics, Ui, Audio, Render };
inline constexpr int kModuleSlots = 5;

class Module {
public:
    virtual ~Module() = default;

    virtual void BeginFrame() {}
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void SceneUnloaded() {}
    virtual void Quit() {}
    virtual void LowMemory() {}
};

}  // namespace engine
