/*
 * Keeps one name per layer number, with an empty string meaning unnamed, and looks names up in
 * both directions.
 */
#include "platform/physics/Layers.hpp"

namespace engine {

LayerNames::LayerNames() {
    m_names[0] = "Default";
    m_names[1] = "TransparentFX";
    m_names[ignore_raycast_layer] = "Ignore Raycast";
    m_names[4] = "Water";
    m_names[5] = "UI";
}

const std::string& LayerNames::name(int layer) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string unnamed;
    return layer >= 0 && layer < layer_count ? m_names[static_cast<std::size_t>(layer)] : unnamed;
}

void LayerNames::set_name(int layer, std::string name) {
    if (layer >= 0 && layer < layer_count)
        m_names[static_cast<std::size_t>(layer)] = std::move(name);
}

std::optional<int> LayerNames::find(std::string_view name) const {
    // Without this test an empty name would match the first unnamed layer, 3 by default.
    if (name.empty())
        return std::nullopt;
    // If two layers share a name, the lower number is found.
    for (int i = 0; i < layer_count; ++i)
        if (m_names[static_cast<std::size_t>(i)] == name)
            return i;
    return std::nullopt;
}

} // namespace engine
