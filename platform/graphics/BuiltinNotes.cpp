/*
 * Fills the component reference with a short note for each field of the built-in components. Each
 * call gives a component's type name and then pairs of field name and text, with units or ranges
 * where they matter. The components come in the same order in which register_builtin_components
 * adds them, which makes the two lists easy to compare when a component is added.
 */
#include "platform/core/FieldNotes.hpp"
#include "platform/graphics/Builtins.hpp"

namespace engine {

// The meaning of the built-in components' fields, for the component reference.
void register_builtin_field_notes(FieldNotes& notes) {
    // These are the four names Camera::reflect uses, so a field renamed there has to be renamed
    // here too. The angle is vertical because Camera::lens divides half the view's height by the
    // tangent of half the angle: at 90 degrees the tangent is 1, and a view 1920 high gives 960
    // pixels per unit.
    notes.add("Camera", {{"fieldOfView", "vertical field of view, degrees"},
                         {"nearClip", "nearest distance drawn, world units"},
                         {"farClip", "farthest distance drawn, world units"},
                         {"backgroundColor", "colour behind everything"}});
    notes.add("MeshRenderer", {{"mesh", "the procedural shape drawn"},
                               {"materials", "colour slots of the mesh; translucent slots blend"}});
    notes.add("SkinnedMeshRenderer", {{"mesh", "the procedural shape drawn, posed by the animator"},
                                      {"materials", "colour slots of the humanoid: six, one per body part"}});
    notes.add("TrailRenderer",
              {{"time", "seconds a point of the ribbon lasts"},
               {"width", "ribbon width at its head, world units"},
               {"minVertexDistance", "distance the object moves before a new point, world units"},
               {"startColor", "colour at the head"},
               {"endColor", "colour at the tail"},
               {"emitting", "adds points while set"},
               {"materials", "colour slots; the first tints the ribbon"}});
    notes.add("SpriteRenderer", {{"sprite", "name of the sprite look to draw"},
                                 {"color", "tint"},
                                 {"size", "width and height, world units"},
                                 {"billboard", "always faces the camera"}});
    // The last two fields tell how far a running play has come, while the ones before them set up
    // the effect.
    notes.add("ParticleEffect",
              {{"kind", "the game's name of the effect: its look table says how the particles move"},
               {"color", "tint of the particles"},
               {"duration", "seconds one play lasts"},
               {"looping", "starts again when it ends"},
               {"size", "particle size, world units"},
               {"isPlaying", "playing now"},
               {"elapsed", "seconds into the current play"}});
    notes.add("Animator", {{"controller", "name of the look that poses the model from the parameters"},
                           {"applyRootMotion", "the pose may move the object"},
                           {"bools", "bool parameters set so far"},
                           {"floats", "float parameters set so far"},
                           {"triggers", "triggers set and not yet used"}});
    // Size is added to what the anchors span. With anchors at 0 and 1 across a parent 1000 wide, a
    // width of 0 fills the parent and -40 leaves 960; with both anchors at one point the span is 0
    // and size is the full width.
    notes.add("RectTransform",
              {{"anchorMin", "lower-left anchor in the parent, 0..1 each"},
               {"anchorMax", "upper-right anchor in the parent, 0..1 each"},
               {"pivot", "point of the rect that is placed, 0..1 each"},
               {"anchoredPosition", "offset of the pivot from the anchors, reference pixels"},
               {"size", "width and height beyond the anchors' span, reference pixels"},
               {"drawOrder",
                "added to the parent's; a higher sum draws above and takes taps first, wherever it is in "
                "the tree"}});
    notes.add("Panel", {{"color", "fill colour"}});
    notes.add("Text", {{"text", "the label; rich text tags such as <color> are read"},
                       {"fontSize", "reference pixels"},
                       {"alignment", "where the text sits in its rect"},
                       {"color", "text colour"}});
    // The fill fields work together: fillMethod picks the direction of the cut and fillAmount how
    // much remains, so 0.25 from the left shows the left quarter.
    notes.add("Image", {{"color", "tint"},
                        {"sprite", "name of the sprite look to draw; empty fills the rect"},
                        {"fillMethod", "how a part fill is cut: from the left, from the bottom, or round"},
                        {"fillAmount", "share of the image shown, 0..1"}});
    notes.add("Button",
              {{"interactable", "takes clicks while set"}, {"onClick", "calls made on a click, in order"}});
}

} // namespace engine
