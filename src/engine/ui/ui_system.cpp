/*
 * Hooks the interface into the frame: events are processed in the Input phase, layouts rebuilt in
 * Late, and Draw fills the one static list that DrawList() returns by reference. Reset empties
 * that list along with the event, layout and canvas state.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/process.h"
#include "engine/scene/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

UiDrawList& CurrentDrawList() {
    static UiDrawList list;
    return list;
}

}  // namespace

void Ui::Install() {
    Process::AddReset("ui", [] { Ui::Reset(); });
    Frame::AddSystem(FramePhase::Input, "ui-events", [] { EventSystem::Process(); });
    Frame::AddSystem(FramePhase::Late, "ui-layout", [] { LayoutRebuilder::RebuildDirty(); });
    Frame::AddSystem(FramePhase::Draw, "ui-draw-list", [] {
        // Rebuilds layouts dirtied since the last pass, so the list is built from current ones.
        LayoutRebuilder::RebuildDirty();
        Canvas::BuildDrawList(CurrentDrawList());
    });
}

const UiDrawList& Ui::DrawList() {
    return CurrentDrawList();
}

void Ui::Reset() {
    EventSystem::Reset();
    LayoutRebuilder::Reset();
    Canvas::ResetRegistry();
    CurrentDrawList().Clear();
}

}  // namespace engine
