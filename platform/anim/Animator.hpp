#pragma once
// Animation parameters by name, which the presentation reads to pose the model under this object
// (running legs on "run", a throw swing on the trigger "hit", tumbling on "fly"...). Parameters need no
// declaration: setting one creates it, and reading one never set gives false or 0.
//
// Triggers are counted: each set_trigger adds one, the presentation's take_trigger consumes one, and
// reset_trigger drops them all. Parameters keep working while the animator is disabled; a disabled
// animator only stops the presentation from playing it.
//
// Lookups compare names in place and allocate only when a name is first used, so steady play does not
// touch the heap.

#include "platform/core/Component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    static constexpr std::string_view type_name = "Animator";

    // Which of the presentation's animation sets plays this animator ("humanoid", "banner", "pulse"...);
    // empty lets the presentation choose from what the object draws.
    std::string controller;
    bool apply_root_motion = false;

    // Parameters are listed as the game first names them; there is room for a controller's few from the
    // start, so that naming one in play allocates nothing.
    Animator();

    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    // Consumes one firing of the trigger; false when none is pending.
    bool take_trigger(std::string_view name);
    // Firings not yet taken.
    int pending_triggers(std::string_view name) const;

    void reflect(Reflector& r) override;

    // Parameter lists as dumps show them: [{"name": "run", "value": true}, ...].
    struct BoolParameter {
        std::string name;
        bool value = false;
        void reflect(Reflector& r);
    };
    struct FloatParameter {
        std::string name;
        float value = 0.0f;
        void reflect(Reflector& r);
    };
    struct TriggerParameter {
        std::string name;
        int pending = 0;
        void reflect(Reflector& r);
    };

private:
    std::vector<BoolParameter> m_bools;
    std::vector<FloatParameter> m_floats;
    std::vector<TriggerParameter> m_triggers;
};

} // namespace engine
