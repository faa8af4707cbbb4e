#pragma once
// A box collider: `size` is the box's full extent along the object's own axes, before its scale.

#include "platform/physics/Collider.hpp"

#include <string_view>

namespace engine {

class BoxCollider : public Collider {
public:
    static constexpr std::string_view type_name = "BoxCollider";

    const glm::vec3& size() const { return m_size; }
    void set_size(const glm::vec3& size);

    ShapeGeometry geometry(const glm::vec3& scale) const override;
    void reflect(Reflector& r) override;

private:
    glm::vec3 m_size{1.0f};
};

} // namespace engine
