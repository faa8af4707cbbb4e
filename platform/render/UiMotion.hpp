#pragma once
// What an animation does to a UI element this frame: a scale about its centre, an offset in reference
// units, a fade, whether it is drawn at all, and for a banner what it draws over itself in place of its
// own labels (a countdown number or a text).

#include <glm/vec2.hpp>
#include <string_view>

namespace engine {

struct UiMotion {
    float scale = 1.0f;
    glm::vec2 offset{0.0f}; // reference units, y up
    float alpha = 1.0f;
    bool hidden = false; // nothing of the element, nor of what it holds, is drawn

    int countdown = 0;     // a number to draw over the element; 0: none
    std::string_view text; // else a text to draw over it; empty: none
    bool tinted = true;    // in the colour of the element's first label, else white
    float overlay_scale = 1.0f;
    float overlay_alpha = 1.0f;

    bool replaces_labels() const { return countdown > 0 || !text.empty(); }
};

} // namespace engine
