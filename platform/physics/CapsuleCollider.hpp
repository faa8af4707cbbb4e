#pragma once
// A capsule collider: a cylinder with a half sphere on each end, standing along `direction` of the
// object's own axes. `height` is the whole length, caps included; a height below twice the radius makes a
// sphere.

#include "platform/physics/Collider.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class CapsuleDirection : std::int32_t { X = 0, Y = 1, Z = 2 };

inline constexpr std::array<std::string_view, 3> capsule_direction_names{"X", "Y", "Z"};

constexpr std::span<const std::string_view> enum_names(CapsuleDirection) {
    return capsule_direction_names;
}

class CapsuleCollider : public Collider {
public:
    static constexpr std::string_view type_name = "CapsuleCollider";

    float radius() const { return m_radius; }
    void set_radius(float radius);
    float height() const { return m_height; }
    void set_height(float height);
    CapsuleDirection direction() const { return m_direction; }
    void set_direction(CapsuleDirection direction);

    ShapeGeometry geometry(const glm::vec3& scale) const override;
    void reflect(Reflector& r) override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    CapsuleDirection m_direction = CapsuleDirection::Y;
};

} // namespace engine
