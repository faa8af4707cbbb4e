#pragma once
// A clickable UI element. A click runs the calls bound in data, in order, through the method registry
// ("onClick": [{"target": "GameManager", "call": "PauseGame", "args": [true]}]), then the listeners added
// by code, in the order they were added. A button that is not active and enabled, or not interactable,
// takes no click.
//
// A bound target destroyed after loading is forgotten (it dumps as null and its call is skipped, with a
// log line), so a button that outlives its target never reaches freed memory. Listeners added or removed
// during a click take effect from the next click. Every click plays the sound cue `click_cue` first.

#include "platform/core/Component.hpp"
#include "platform/ui/RectTransform.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Button : public Component {
public:
    static constexpr std::string_view type_name = "Button";
    using ListenerId = std::uint32_t;
    static constexpr std::string_view click_cue = "button";

    bool interactable = true;

    // The button a tap at `pixels` (origin bottom-left) lands on, or null. The tap goes to the topmost
    // UI element under it (a panel, image, text or button with a rect, active and enabled; a higher
    // RectTransform layer is on top, then later in tree order), and from there to the nearest button at or
    // above that element: a panel drawn over a button keeps taps from it, a label on a button passes them on.
    // A button that is not interactable takes the tap and does nothing with it.
    static Button* at(World& world, glm::vec2 pixels, const CanvasScaler& scaler);
    // The world's active, enabled buttons, in the order of their objects' creation (a search of the
    // scene would find them in the same order). Kept by the buttons as they are enabled and disabled, so
    // a caller looking for a button every frame neither walks the scene nor allocates. The list changes
    // when a button is enabled or disabled: do not hold it across such a change.
    static const std::vector<Button*>& enabled(World& world);

    // Presses the button: true when it took the click, false (and nothing run) when it is inactive or
    // not interactable.
    bool click();

    const std::vector<Binding>& on_click() const { return m_on_click; }
    void add_binding(Binding binding);

    ListenerId add_listener(std::function<void()> listener);
    // Unknown ids are ignored.
    void remove_listener(ListenerId id);
    void remove_all_listeners();

    void reflect(Reflector& r) override;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    struct Listener {
        ListenerId id = 0;
        std::function<void()> call; // empty once removed during a click
    };

    void forget_destroyed_targets();
    void track_targets();
    void run_binding(const Binding& binding);
    void run_listeners();

    std::vector<Binding> m_on_click;
    std::vector<Ref<GameObject>> m_targets; // the target of each binding, to notice its destruction
    std::vector<Listener> m_listeners;
    ListenerId m_next_id = 1;
    int m_click_depth = 0; // clicks under way on this button (a listener may click it again)
};

} // namespace engine
