/*
 * Supplies a component that turns pointer callbacks into a readable list of strings, so a test can
 * compare the order of events with an expected sequence. The six handlers pass a fixed word to
 * Note, which writes the entry and stores the event data.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace tb::ui::test {

// Handles every pointer event and notes "<object>.<event>" in a shared journal, keeping the last
// event data it saw.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // The journal is held by reference, so it must outlive the recorder. Recorders given the same
    // journal interleave their entries, which shows the order of events across objects.
    explicit PointerRecorder(std::vector<std::string>& journal) : _journal(journal) {}

    void OnPointerDown(const PointerEventData& data) override { Note("down", data); }
    void OnPointerUp(const PointerEventData& data) override { Note("up", data); }
    void OnPointerClick(const PointerEventData& data) override { Note("click", data); }
    void OnBeginDrag(const PointerEventData& data) override { Note("beginDrag", data); }
    void OnDrag(const PointerEventData& data) override { Note("drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Note("endDrag", data); }

    // Overwritten by each event, so after a click sequence it describes the last callback and not
    // the press.
    PointerEventData Last;

private:
    void Note(const char* what, const PointerEventData& data) {
        _journal.push_back(Name() + "." + what);
        Last = data;
    }

    std::vector<std::string>& _journal;
};

}  // namespace tb::ui::test
