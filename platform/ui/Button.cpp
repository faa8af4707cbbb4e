/*
 * Finds the button a tap lands on and runs what a click on it is bound to. A tap goes down the
 * tree from the world's roots to the topmost element under it, then up from there to the nearest
 * active button. A click runs the data bindings first and the code listeners after them. Since
 * those calls may change the lists being walked, both loops fix their count beforehand, and a
 * removed listener only leaves an empty slot until the outermost click ends.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Pointer.hpp"
#include "platform/services/Sound.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <string>

namespace engine {

namespace {

template <class T> bool has_live(const GameObject& object) {
    const T* c = object.get_component<T>();
    return c && c->is_active_and_enabled();
}

// An object with a rect but none of these live components is layout only, and taps pass through it
// to what lies beneath.
bool takes_taps(const GameObject& object) {
    return has_live<Panel>(object) || has_live<Image>(object) || has_live<Text>(object) ||
           has_live<Button>(object);
}

struct Topmost {
    GameObject* object = nullptr;
    int layer = 0;
};

// The element drawn on top under the tap, among `object` and its active descendants: the last in tree
// order of the highest layer (RectTransform::layer, summed on the way down as `layer`).
void find_topmost(GameObject& object, glm::vec2 pixels, glm::vec2 screen, const CanvasScaler& scaler,
                  int layer, Topmost& topmost) {
    if (!object.active_in_hierarchy())
        return;
    if (const RectTransform* rect = object.get_component<RectTransform>()) {
        // `layer` is this call's own copy, so the sum reaches the object's descendants but not its
        // siblings: orders 0, 5 and 1 down a branch give the last one 6.
        layer += rect->draw_order;
        // With >= a later element wins a tie, which puts a child over its parent. The rectangle
        // tested is the one drawn, so an overlay also takes taps in the margins it is stretched
        // over.
        if (takes_taps(object) && (!topmost.object || layer >= topmost.layer) &&
            scaler.as_drawn(rect->screen_rect(screen, scaler), screen).contains(pixels))
            topmost = {&object, layer};
    }
    // Children are searched even when the tap misses their parent, because a child's rectangle may
    // reach outside it.
    for (GameObject* child : object.children())
        if (child->alive())
            find_topmost(*child, pixels, screen, scaler, layer, topmost);
}

// The world's active, enabled buttons, by their objects' creation and then their own.
class ButtonList : public System {
public:
    using System::System;

    void add(Button& button) {
        // The binary search needs the list already sorted by comes_before, so buttons must enter
        // only through here.
        const auto at = std::upper_bound(m_buttons.begin(), m_buttons.end(), &button, comes_before);
        m_buttons.insert(at, &button);
    }
    void remove(Button& button) { std::erase(m_buttons, &button); }
    const std::vector<Button*>& buttons() const { return m_buttons; }

private:
    // Buttons on the same object tie on its creation and are ordered by their own.
    static bool comes_before(const Button* a, const Button* b) {
        const std::uint64_t object_a = a->game_object().creation();
        const std::uint64_t object_b = b->game_object().creation();
        return object_a != object_b ? object_a < object_b : a->creation() < b->creation();
    }
    std::vector<Button*> m_buttons;
};

} // namespace

const std::vector<Button*>& Button::enabled(World& world) {
    return world.system<ButtonList>().buttons();
}

void Button::on_enable() {
    world().system<ButtonList>().add(*this);
}

void Button::on_disable() {
    world().system<ButtonList>().remove(*this);
}

Button* Button::at(World& world, glm::vec2 pixels, const CanvasScaler& scaler) {
    const glm::vec2 screen(world.screen_size());
    Topmost topmost;
    for (GameObject* root : world.roots())
        find_topmost(*root, pixels, screen, scaler, 0, topmost);
    // The walk starts at the element itself and passes over disabled buttons. A button that is not
    // interactable is still returned, so the tap does not fall to a button above it.
    for (GameObject* o = topmost.object; o; o = o->parent())
        if (Button* button = o->get_component<Button>(); button && button->is_active_and_enabled())
            return button;
    return nullptr;
}

void Button::reflect(Reflector& r) {
    r.field("interactable", interactable, "takes clicks while set");
    // Destroyed targets are cleared before the reflector sees the bindings, and handles are
    // matched up afterwards, because the field may have replaced the bindings.
    forget_destroyed_targets();
    r.field("onClick", m_on_click, "calls made on a click, in order");
    track_targets();
}

bool Button::click() {
    if (!interactable || !is_active_and_enabled())
        return false;
    if (Pointer* pointer = world().find_system<Pointer>())
        pointer->note_click(game_object().path());
    world().system<Sound>().play(click_cue);
    ++m_click_depth;
    forget_destroyed_targets();
    // Bound calls may add bindings; those run from the next click.
    const std::size_t bindings = m_on_click.size();
    for (std::size_t i = 0; i < bindings; ++i) {
        // Copied because a call that adds a binding can reallocate the vector while this one is
        // still running.
        const Binding binding = m_on_click[i];
        run_binding(binding);
    }
    run_listeners();
    --m_click_depth;
    // A nested click must not compact the list: the outer run_listeners still walks it by index,
    // and shifted entries would be skipped.
    if (m_click_depth == 0)
        std::erase_if(m_listeners, [](const Listener& l) { return !l.call; });
    return true;
}

// A binding that finds nothing to call is logged, and the click carries on with the next one.
void Button::run_binding(const Binding& binding) {
    if (method_registry().invoke(binding))
        return;
    const std::string target = binding.target ? binding.target->path() : std::string("no object");
    log("Button " + game_object().path() + ": onClick " + binding.call + " found nothing to call on " +
        target);
}

void Button::run_listeners() {
    // Listeners added during the run lie past this count and wait for the next click, while one
    // removed by an earlier listener is already empty and is skipped.
    const std::size_t count = m_listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_listeners[i].call)
            continue;
        // A copy, so a listener that adds or removes listeners does not pull the running one from under
        // itself.
        const std::function<void()> call = m_listeners[i].call;
        call();
    }
}

void Button::add_binding(Binding binding) {
    forget_destroyed_targets();
    m_on_click.push_back(std::move(binding));
    track_targets();
}

Button::ListenerId Button::add_listener(std::function<void()> listener) {
    // Ids count up from 1 and removal does not free them, so an old id does not come to name a
    // newer listener.
    const ListenerId id = m_next_id++;
    m_listeners.push_back(Listener{id, std::move(listener)});
    return id;
}

void Button::remove_listener(ListenerId id) {
    for (Listener& l : m_listeners)
        if (l.id == id)
            l.call = nullptr;
    if (m_click_depth == 0)
        std::erase_if(m_listeners, [](const Listener& l) { return !l.call; });
}

void Button::remove_all_listeners() {
    for (Listener& l : m_listeners)
        l.call = nullptr;
    if (m_click_depth == 0)
        m_listeners.clear();
}

// A binding that still has a pointer while its handle reads empty has lost its target.
void Button::forget_destroyed_targets() {
    for (std::size_t i = 0; i < m_on_click.size() && i < m_targets.size(); ++i)
        if (m_on_click[i].target && !m_targets[i])
            m_on_click[i].target = nullptr;
}

// Pairs handle i with binding i. Call it after forget_destroyed_targets, whenever the bindings may
// have changed.
void Button::track_targets() {
    // Only targets that changed get a new handle: a handle is made while its target is known alive.
    m_targets.resize(m_on_click.size());
    for (std::size_t i = 0; i < m_on_click.size(); ++i)
        if (m_targets[i].get() != m_on_click[i].target)
            m_targets[i] = Ref<GameObject>(m_on_click[i].target);
}

} // namespace engine
