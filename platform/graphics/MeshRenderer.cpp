#include "platform/graphics/MeshRenderer.hpp"

#include "platform/core/EnabledField.hpp"

namespace engine {

void MeshRenderer::reflect(Reflector& r) {
    r.field("mesh", mesh);
    r.field("materials", materials);
    reflect_enabled(r, *this);
}

} // namespace engine
