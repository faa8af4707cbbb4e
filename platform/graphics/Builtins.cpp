/*
 * Adds the engine's camera, renderers, effects, animator and UI elements to a component registry,
 * which scene files are then parsed and built against. Each type is passed as a template argument,
 * so its full header has to be included above. A component left out here is unknown to a scene
 * file unless other code registers it.
 */
#include "platform/graphics/Builtins.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/Registry.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/ParticleEffect.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"
#include "platform/graphics/SpriteRenderer.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace engine {

void register_builtin_components(ComponentRegistry& registry) {
    registry.add<Camera>();
    registry.add<MeshRenderer>();
    registry.add<SkinnedMeshRenderer>();
    registry.add<TrailRenderer>();
    registry.add<SpriteRenderer>();
    registry.add<ParticleEffect>();
    registry.add<Animator>();
    registry.add<RectTransform>();
    registry.add<Panel>();
    registry.add<Text>();
    registry.add<Image>();
    registry.add<Button>();
}

} // namespace engine
