#pragma once
// A sphere collider. On a non-uniformly scaled object the radius follows the largest scale axis.

#include "platform/physics/Collider.hpp"

#include <string_view>

namespace engine {

class SphereCollider : public Collider {
public:
    static constexpr std::string_view type_name = "SphereCollider";

    float radius() const { return m_radius; }
    void set_radius(float radius);

    ShapeGeometry geometry(const glm::vec3& scale) const override;
    void reflect(Reflector& r) override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
