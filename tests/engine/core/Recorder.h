/*
 * Turns life-cycle calls into journal lines, so that a test can compare the order in which
 * components were called.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tb::test {

// A component that writes each life-cycle call it receives into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string tag = {})
        : _journal(journal), _tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // With an empty tag the line is the bare step, "Awake"; with the tag "a" it is "a.Awake".
    void Note(const char* step) { _journal.push_back(_tag.empty() ? step : _tag + "." + step); }

    // Held by reference: the vector must outlive the component, whose OnDestroy still writes to
    // it.
    std::vector<std::string>& _journal;
    std::string _tag;
};

}  // namespace tb::test
