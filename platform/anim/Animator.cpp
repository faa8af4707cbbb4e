/*
 * Keeps named bool, float and trigger parameters in three separate lists, so one name can stand in
 * each with its own value. Setters go through find_or_add and create what is not there; getters
 * only search, and fall back to false or 0. Triggers are counts, raised by set_trigger and worked
 * down by take_trigger.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>

namespace engine {

namespace {

template <class P> P* find(std::vector<P>& list, std::string_view name) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const P& p) { return p.name == name; });
    return it == list.end() ? nullptr : &*it;
}

template <class P> const P* find(const std::vector<P>& list, std::string_view name) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const P& p) { return p.name == name; });
    return it == list.end() ? nullptr : &*it;
}

// The reference holds only until the list next grows, so callers write through it at once and do
// not keep it.
template <class P> P& find_or_add(std::vector<P>& list, std::string_view name) {
    if (P* found = find(list, name))
        return *found;
    // The empty braces start the value at false or 0, so a first set_trigger counts from 0 to 1.
    list.push_back(P{std::string(name), {}});
    return list.back();
}

} // namespace

// A ninth name in one list may make it grow and move its entries.
Animator::Animator() {
    constexpr std::size_t room = 8;
    m_bools.reserve(room);
    m_floats.reserve(room);
    m_triggers.reserve(room);
}

void Animator::BoolParameter::reflect(Reflector& r) {
    r.field("name", name, Access::State);
    r.field("value", value, Access::State);
}

void Animator::FloatParameter::reflect(Reflector& r) {
    r.field("name", name, Access::State);
    r.field("value", value, Access::State);
}

void Animator::TriggerParameter::reflect(Reflector& r) {
    r.field("name", name, Access::State);
    r.field("pending", pending, Access::State);
}

void Animator::reflect(Reflector& r) {
    r.field("controller", controller, "name of the look that poses the model from the parameters");
    r.field("applyRootMotion", apply_root_motion, "the pose may move the object");
    // Marked as state, the lists stay out of copy_print, so a parameter set in play does not make
    // a copy's print differ.
    r.field("bools", m_bools, Access::State, "bool parameters set so far");
    r.field("floats", m_floats, Access::State, "float parameters set so far");
    r.field("triggers", m_triggers, Access::State, "triggers set and not yet used");
}

void Animator::set_bool(std::string_view name, bool value) {
    find_or_add(m_bools, name).value = value;
}

bool Animator::get_bool(std::string_view name) const {
    const BoolParameter* p = find(m_bools, name);
    return p && p->value;
}

void Animator::set_float(std::string_view name, float value) {
    find_or_add(m_floats, name).value = value;
}

float Animator::get_float(std::string_view name) const {
    const FloatParameter* p = find(m_floats, name);
    return p ? p->value : 0.0f;
}

void Animator::set_trigger(std::string_view name) {
    ++find_or_add(m_triggers, name).pending;
}

void Animator::reset_trigger(std::string_view name) {
    if (TriggerParameter* p = find(m_triggers, name))
        p->pending = 0;
}

bool Animator::take_trigger(std::string_view name) {
    TriggerParameter* p = find(m_triggers, name);
    // Set twice and taken three times, a trigger gives true, true, false.
    if (!p || p->pending == 0)
        return false;
    --p->pending;
    return true;
}

int Animator::pending_triggers(std::string_view name) const {
    const TriggerParameter* p = find(m_triggers, name);
    return p ? p->pending : 0;
}

} // namespace engine
