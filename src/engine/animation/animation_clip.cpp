/*
 * Holds the data side of animation: how clips, curves and events are read, and the table of named
 * floats that clips may drive. An animator samples the curves and looks up unfamiliar property
 * names in that table.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <map>

namespace engine {

void ClipCurve::Describe(Fields& fields) {
    fields.Optional("path", path);
    fields.Required("property", property);
    fields.Required("curve", curve);
}

void ClipEvent::Describe(Fields& fields) {
    fields.Required("time", time);
    fields.Required("function", function);
    fields.Optional("number", number);
    fields.Optional("integer", integer);
    fields.Optional("text", text);
}

void AnimationClip::Describe(Fields& fields) {
    fields.Optional("curves", curves);
    fields.Optional("events", events);
    fields.Optional("wrap", wrap);
    fields.Optional("length", length);
    // Events are sorted once the fields have been filled in; the sort is stable, so events with
    // equal times keep their listed order.
    if (fields.IsWriting())
        SortEvents();
}

float AnimationClip::Length() const {
    if (length > 0)
        return length;
    float end = 0;
    for (const ClipCurve& curve : curves)
        end = std::max(end, curve.curve.EndTime());
    return end;
}

void AnimationClip::SortEvents() {
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

namespace {
// Ordered by name so that nothing depends on hashing or registration order.
std::map<std::string, FloatBinding, std::less<>>& Bindings() {
    // A function-local static exists from its first use, so registration also works during static
    // initialisation.
    static std::map<std::string, FloatBinding, std::less<>> bindings;
    return bindings;
}
}  // namespace

void AnimatedProperties::Register(std::string name, FloatBinding binding) {
    // Registering a name again replaces the binding in place. Map nodes do not move, so pointers
    // handed out by Find stay valid.
    Bindings()[std::move(name)] = std::move(binding);
}

const FloatBinding* AnimatedProperties::Find(std::string_view name) {
    auto& bindings = Bindings();
    auto found = bindings.find(name);
    return found == bindings.end() ? nullptr : &found->second;
}

}  // namespace engine
