/*
 * Holds the layer collision matrix and reads the physics part of a project's JSON. The reader
 * walks the document, writes each good value into a working copy of the settings, and collects a
 * fault with its JSON path for each bad one. Layer names are read before the physics section
 * because the ignored pairs are looked up by name. The caller's settings are replaced only if the
 * whole read produced no fault.
 */
#include "platform/physics/PhysicsSettings.hpp"

#include "platform/core/Excerpt.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

// Bit b of row a says whether the two layers collide. Numbers outside 0..31 count as colliding and
// never reach the array or the shift.
bool LayerCollisionMatrix::collides(int a, int b) const {
    if (a < 0 || a >= layer_count || b < 0 || b >= layer_count)
        return true;
    return (m_rows[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Keeps the matrix symmetric, so collides(a, b) and collides(b, a) agree; layers out of range are
// ignored.
void LayerCollisionMatrix::set_collides(int a, int b, bool collide) {
    if (a < 0 || a >= layer_count || b < 0 || b >= layer_count)
        return;
    auto set_bit = [collide](std::uint32_t& row, int bit) {
        if (collide)
            row |= 1u << bit;
        else
            row &= ~(1u << bit);
    };
    // Clearing the pair 4 and 5 clears bit 5 in row 4 and bit 4 in row 5. For a layer paired with
    // itself both calls touch the same bit, which does no harm.
    set_bit(m_rows[static_cast<std::size_t>(a)], b);
    set_bit(m_rows[static_cast<std::size_t>(b)], a);
}

namespace {

using json = nlohmann::json;

// Serves one read. It keeps references to the settings and the fault list, so both must outlive
// it.
class SettingsReader {
public:
    SettingsReader(PhysicsSettings& settings, std::vector<std::string>& faults)
        : m_settings(settings), m_faults(faults) {}

    // Both sections are optional, and one left out keeps the settings it would have changed. Other
    // keys at this level are ignored, whereas an unknown key inside "physics" is a fault.
    void read(const json& project) {
        if (!project.is_object()) {
            fault("", "expected an object");
            return;
        }
        // Layers first: the collision pairs name them.
        if (const auto layers = project.find("layers"); layers != project.end())
            read_layers(*layers);
        if (const auto physics = project.find("physics"); physics != project.end())
            read_physics(*physics);
    }

    bool ok() const { return m_ok; }

private:
    // Records the fault and lets reading go on, so one run can report several. Once cleared, m_ok
    // stays false.
    void fault(const std::string& pointer, const std::string& message) {
        m_faults.push_back(pointer + ": " + message);
        m_ok = false;
    }

    void read_layers(const json& layers) {
        if (!layers.is_array()) {
            fault("/layers", "expected a list of layer names");
            return;
        }
        // Checked before any name is stored, so every index below fits the 32 layers and the cast
        // to int loses nothing.
        if (layers.size() > static_cast<std::size_t>(layer_count)) {
            fault("/layers", "at most 32 layers");
            return;
        }
        const int listed = static_cast<int>(layers.size());
        // The position in the list is the layer number. Layers past the end of the list keep the
        // names they had, and an empty string leaves its layer unnamed.
        for (int i = 0; i < listed; ++i) {
            const json& name = layers[static_cast<std::size_t>(i)];
            if (name.is_string())
                m_settings.layers.set_name(i, name.get<std::string>());
            else
                fault(layer_pointer(i), "expected a layer name (a string)");
        }
        // Lookups by name must be unambiguous: a name may appear once, counting the layers past the list.
        for (int i = 0; i < listed; ++i) {
            const std::string& name = m_settings.layers.name(i);
            if (name.empty())
                continue;
            // Among listed layers only earlier ones are compared, so a repeat is reported once, at
            // its later place: "A", "B", "A" faults at /layers/2. Unlisted layers are compared
            // too: with the built-in names, a list of "Default", "Water" faults at /layers/1,
            // because layer 4 is still called "Water".
            for (int j = 0; j < layer_count; ++j)
                if (j != i && (j < i || j >= listed) && m_settings.layers.name(j) == name) {
                    fault(layer_pointer(i), "layer name " + quote(name) + " is used twice");
                    break;
                }
        }
    }

    static std::string layer_pointer(int layer) { return "/layers/" + std::to_string(layer); }

    void read_physics(const json& physics) {
        if (!physics.is_object()) {
            fault("/physics", "expected an object");
            return;
        }
        for (const auto& [key, value] : physics.items()) {
            const std::string pointer = "/physics/" + key;
            if (key == "gravity")
                read_gravity(pointer, value);
            else if (key == "fixedTimestep")
                read_fixed_timestep(pointer, value);
            else if (key == "queriesHitTriggers") {
                if (value.is_boolean())
                    m_settings.queries_hit_triggers = value.get<bool>();
                else
                    fault(pointer, "expected true or false");
            } else if (key == "ignoreCollisions")
                read_ignored_pairs(pointer, value);
            else
                fault(pointer, "unknown physics setting");
        }
    }

    void read_gravity(const std::string& pointer, const json& value) {
        if (!value.is_array() || value.size() != 3) {
            fault(pointer, "expected 3 numbers");
            return;
        }
        // Filled apart from the settings, so a bad third number does not leave the first two
        // applied.
        glm::vec3 gravity{0.0f};
        for (int i = 0; i < 3; ++i) {
            const json& axis = value[static_cast<std::size_t>(i)];
            if (!axis.is_number() || !std::isfinite(axis.get<double>())) {
                fault(pointer + "/" + std::to_string(i), "expected a number");
                return;
            }
            gravity[i] = axis.get<float>();
        }
        m_settings.gravity = gravity;
    }

    void read_fixed_timestep(const std::string& pointer, const json& value) {
        // The type test comes first because get<double>() throws on a value that is not a number.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0.0) {
            fault(pointer, "expected a positive number of seconds");
            return;
        }
        // Each frame runs as many steps as fit in its time: a step far shorter would never finish a frame.
        if (value.get<double>() < PhysicsSettings::min_fixed_delta) {
            fault(pointer, "expected at least 0.001 s (a thousand steps a second)");
            return;
        }
        m_settings.fixed_delta = value.get<float>();
    }

    void read_ignored_pairs(const std::string& pointer, const json& value) {
        if (!value.is_array()) {
            fault(pointer, "expected a list of layer name pairs");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string pair_pointer = pointer + "/" + std::to_string(i);
            const json& pair = value[i];
            if (!pair.is_array() || pair.size() != 2) {
                fault(pair_pointer, "expected a pair of layer names");
                // Only this pair is skipped; the ones after it are still checked.
                continue;
            }
            // Both names are looked up before either result is tested, so a pair with two unknown
            // names reports both.
            const auto a = layer_named(pair_pointer + "/0", pair[0]);
            const auto b = layer_named(pair_pointer + "/1", pair[1]);
            if (a && b)
                m_settings.collisions.set_collides(*a, *b, false);
        }
    }

    // Finds a layer by the names as they stand after the layers section was read. An empty string
    // is reported as unknown, since find() never matches it.
    std::optional<int> layer_named(const std::string& pointer, const json& value) {
        if (!value.is_string()) {
            fault(pointer, "expected a layer name (a string)");
            return std::nullopt;
        }
        const auto layer = m_settings.layers.find(value.get<std::string>());
        if (!layer)
            fault(pointer, "unknown layer " + quote(value.get<std::string>()));
        return layer;
    }

    PhysicsSettings& m_settings;
    std::vector<std::string>& m_faults;
    bool m_ok = true;
};

} // namespace

// Returns true only if nothing was faulty. Faults are appended to the caller's list, so entries
// already there remain and do not affect the result.
bool read_physics_settings(const nlohmann::json& project, PhysicsSettings& settings,
                           std::vector<std::string>& faults) {
    // Read into a copy so a faulty file changes nothing.
    PhysicsSettings read = settings;
    // The reader works on the copy, which starts from the caller's values, so settings the project
    // does not mention carry over.
    SettingsReader reader(read, faults);
    reader.read(project);
    if (!reader.ok())
        return false;
    settings = std::move(read);
    return true;
}

} // namespace engine
