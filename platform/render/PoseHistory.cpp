/*
 * Keeps each active object's world pose at the last two fixed steps and turns them into a matrix
 * that draws the object between them. fixed_step() shifts and records the poses; later in the
 * frame, draw_matrix() asks correction() for an object or its nearest corrected ancestor, and
 * blend() supplies the fraction. The step counter ties the two halves together, since only entries
 * noted at the current step count.
 */
#include "platform/render/PoseHistory.hpp"

#include "platform/core/World.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void PoseHistory::fixed_step(float) {
    ++m_step;
    for (const GameObject* object : world().all_objects()) {
        if (!object->alive() || !object->active_in_hierarchy())
            continue;
        const glm::vec3 position = object->transform().position();
        const glm::quat rotation = object->transform().rotation();
        auto [it, fresh] = m_noted.try_emplace(object);
        Noted& n = it->second;
        if (fresh || n.creation != object->creation() || n.step + 1 != m_step) {
            // New, reused or unseen for a step (it was inactive): no history to blend from.
            n.creation = object->creation();
            n.position[0] = position;
            n.rotation[0] = rotation;
        } else {
            n.position[0] = n.position[1];
            n.rotation[0] = n.rotation[1];
        }
        n.position[1] = position;
        n.rotation[1] = rotation;
        n.step = m_step;
    }
    // Entries not noted in this step go, so destroyed objects leave no stale keys; the pointers
    // are compared here, not dereferenced.
    std::erase_if(m_noted, [this](const auto& entry) { return entry.second.step != m_step; });
}

float PoseHistory::blend() const {
    const Time& time = world().time();
    // Without a step length there is nothing to divide by, and 1 picks the last noted pose.
    // Otherwise 0.015 s accumulated of a 0.02 s step gives 0.75.
    if (time.fixed_delta <= 0.0f)
        return 1.0f;
    return std::clamp(static_cast<float>(time.fixed_accumulator / time.fixed_delta), 0.0f, 1.0f);
}

bool PoseHistory::correction(const GameObject& object, glm::mat4& out) const {
    const auto it = m_noted.find(&object);
    if (it == m_noted.end() || it->second.creation != object.creation() || it->second.step != m_step)
        return false;
    const Noted& n = it->second;
    const glm::vec3 position = object.transform().position();
    const glm::quat rotation = object.transform().rotation();
    // Moved by per-frame code since the step, still, or jumped: draw it where it is.
    if (position != n.position[1] || rotation != n.rotation[1])
        return false;
    if (n.position[0] == n.position[1] && n.rotation[0] == n.rotation[1])
        return false;
    if (glm::distance(n.position[0], n.position[1]) > jump_distance)
        return false;
    const float t = blend();
    const glm::vec3 drawn_position = glm::mix(n.position[0], n.position[1], t);
    const glm::quat drawn_rotation = glm::slerp(n.rotation[0], n.rotation[1], t);
    // Read right to left: bring the object to the origin, swap its current rotation for the
    // blended one, and put it at the blended position. Working in world space leaves scale to
    // local_to_world.
    out = glm::translate(glm::mat4(1.0f), drawn_position) *
          glm::mat4_cast(drawn_rotation * glm::inverse(rotation)) *
          glm::translate(glm::mat4(1.0f), -position);
    return true;
}

glm::mat4 PoseHistory::draw_matrix(const GameObject& object) const {
    // The nearest object up the tree that the steps moved carries its children with it.
    for (const GameObject* o = &object; o; o = o->parent()) {
        glm::mat4 fix;
        if (correction(*o, fix))
            return fix * object.transform().local_to_world();
    }
    return object.transform().local_to_world();
}

} // namespace engine
