/*
 * Gives reflection tests one component that passes each of its designer fields, and one state
 * field, to a Reflector through `reflect`. Loaded values end up in the public members, where a
 * test can compare them with the defaults. Method bindings are covered by "Ping", which leaves its
 * arguments in `pinged`. Call register_test_components on the registries before using either
 * component or the method by name.
 */
#pragma once
// A component with a field of every type reflection knows, for tests of the data layer.

#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace test {

enum class Pattern { Forward, Side, Circle, Random };
// Must follow the order of the enumerators, as the position is the value: Circle is 2 and
// pattern_names[2] is "Circle".
inline constexpr std::array<std::string_view, 4> pattern_names{"Forward", "Side", "Circle", "Random"};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const std::string_view> enum_names(Pattern) {
    return pattern_names;
}

// A plain struct with a non-virtual `reflect`, used below both as a single nested field and as a
// list element.
struct Wave {
    int count = 1;
    float delay = 0.5f;
    void reflect(engine::Reflector& r) {
        r.field("count", count);
        r.field("delay", delay);
    }
};

class AllFields : public engine::Component {
public:
    static constexpr std::string_view type_name = "AllFields";

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    engine::Color tint{1.0f};
    Pattern pattern = Pattern::Forward;
    std::vector<int> numbers;
    std::array<float, 3> weights{};
    std::vector<glm::vec3> points;
    std::vector<Pattern> patterns;
    engine::GameObject* target = nullptr;
    std::vector<engine::GameObject*> targets;
    AllFields* partner = nullptr;
    engine::TemplateRef spawn;
    engine::LayerMask mask;
    Wave wave;
    std::vector<Wave> waves;
    std::vector<engine::Binding> onClick;
    int hits = 0;                    // runtime state
    // Left out of `reflect`, so reflection neither reads nor writes it.
    std::vector<std::string> pinged; // what Ping was called with, in order

    void reflect(engine::Reflector& r) override {
        r.field("flag", flag);
        r.field("count", count);
        r.field("speed", speed);
        r.field("label", label);
        r.field("size", size);
        r.field("offset", offset);
        r.field("tint", tint);
        r.field("pattern", pattern);
        r.field("numbers", numbers);
        r.field("weights", weights);
        r.field("points", points);
        r.field("patterns", patterns);
        r.field("target", target);
        r.field("targets", targets);
        r.field("partner", partner);
        r.field("spawn", spawn);
        r.field("mask", mask);
        r.field("wave", wave);
        r.field("waves", waves);
        r.field("onClick", onClick);
        // Marked as State, unlike the fields above, so a reflector can tell it from designer data.
        r.field("hits", hits, engine::Access::State);
    }
};

// A component without fields, to be the target of component references of another type.
class Marker : public engine::Component {
public:
    static constexpr std::string_view type_name = "Marker";
};

inline void register_test_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods) {
    components.add<AllFields>();
    components.add<Marker>();
    // The sample list sets the argument types, a string and then an int, and the handler's
    // std::get calls must match it in order and type. Ping with "a" and 3 appends "a:3".
    methods.add<AllFields>("Ping", {std::string{}, 0},
                           [](AllFields& self, std::span<const engine::BindingArg> args) {
                               self.pinged.push_back(std::get<std::string>(args[0]) + ":" +
                                                     std::to_string(std::get<int>(args[1])));
                           });
}

} // namespace test
