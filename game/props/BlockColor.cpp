/*
 * Tints a prop's renderers with the match's current colour once at its start, or whenever
 * SwichColor is called, provided the prop lies at positive z.
 */
#include "game/props/BlockColor.hpp"

#include "game/match/GameManager.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/SkinnedMeshRenderer.hpp"

void BlockColor::reflect(engine::Reflector& r) {
    r.field("renders", renders, "take the colour in material slot 0");
    r.field("skinRender", skinRender, "optional; takes it too");
}

void BlockColor::start() {
    const GameManager* match = GameManager::instance.get();
    // The tutorial check stands only here; a direct call to SwichColor paints in tutorial levels
    // too.
    if (match && !match->tutorialMode)
        SwichColor();
}

void BlockColor::SwichColor() {
    const GameManager* match = GameManager::instance.get();
    // The player's half (z < 0) and the centre line keep their designed colours.
    if (!match || transform().position().z <= 0.0f)
        return;
    for (engine::MeshRenderer* renderer : renders)
        if (renderer)
            renderer->set_color(0, match->curColor);
    if (skinRender)
        skinRender->set_color(0, match->curColor);
}
