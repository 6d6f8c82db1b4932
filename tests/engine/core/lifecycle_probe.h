#pragma once
// A component that writes every engine callback it receives into a shared
// journal as "<object>:<Callback>", for tests of the frame order.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Probe : public ComponentOf<Probe> {
public:
    explicit Probe(Journal* journal = nullptr) : journal(journal) {}
    Journal* journal;
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* callback) {
        if (journal) {
            journal->push_back(name() + ":" + callback);
        }
    }
};

// Journal lines that mention one callback, in order.
inline Journal Only(const Journal& journal, const std::string& callback) {
    Journal out;
    for (const auto& line : journal) {
        if (line.size() > callback.size() &&
            line.compare(line.size() - callback.size(), callback.size(), callback) == 0 &&
            line[line.size() - callback.size() - 1] == ':') {
            out.push_back(line);
        }
    }
    return out;
}

// The journal without one callback's lines.
inline Journal Except(const Journal& journal, const std::string& callback) {
    Journal only = Only(journal, callback), out;
    for (const auto& line : journal) {
        if (std::find(only.begin(), only.end(), line) == only.end()) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace engine::testing
