#pragma once
// One physics step of the ball's flight as geometry: the look-ahead rays that find what turns it, the
// straight advance along its facing, the rise of a thrown ball and the bounds of the pitch. The ball flies
// by it, and the aim guide traces a throw ahead by the very same step, so the line it draws cannot
// disagree with the flight: the same rays, layers, bomb and ghost rules, step lengths and heights.
//
// What a rebound does besides turning the ball (colours, effects, the heading rules of a goal or a long
// flight) is the caller's: the step hands it each surface met and takes back the heading to leave at.

#include "platform/core/Math.hpp"
#include "platform/core/Reflect.hpp"

#include <functional>

namespace engine {
class GameObject;
class Physics;
struct RaycastHit;
} // namespace engine

namespace flight {

// Where the ball is and where it faces, as one step reads and moves it: the ball's own transform, or a
// free pose the aim guide moves in its stead.
class Pose {
public:
    virtual ~Pose() = default;
    virtual glm::vec3 position() const = 0;
    virtual void set_position(const glm::vec3& position) = 0;
    virtual glm::vec3 forward() const = 0;
    // Faces the heading, degrees about the vertical.
    virtual void set_heading(float heading) = 0;
};

// A pose of its own, turned and moved as a root object's transform would be.
class FreePose final : public Pose {
public:
    FreePose(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 position() const override { return m_position; }
    void set_position(const glm::vec3& position) override { m_position = position; }
    glm::vec3 forward() const override { return m_rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
    void set_heading(float heading) override;

private:
    glm::vec3 m_position;
    glm::quat m_rotation;
};

// How the ball moves in the step.
struct Motion {
    float speed = 0.0f;       // world units per second
    bool raised = false;      // thrown: rises toward the flight height
    bool ghost = false;       // passes blocks and helpers
    bool looks_ahead = false; // casts the ray ahead after the advance (moving, or stopped after a goal)
};

// A surface a ray of the step met: the ray's direction and its hit. Returns the heading, degrees, to leave
// at; a ghost keeps its own through what it passes (ghost_passes).
using Meet = std::function<float(const glm::vec3& direction, const engine::RaycastHit& hit)>;

// A ghost passes blocks and helpers: the ray ahead still meets them, but they do not turn it.
bool ghost_passes(const engine::GameObject& object, bool ghost);

// Runs one physics step of `step` seconds on `pose`, calling `meet` for each surface that the rays meet:
// before the advance only those that turn the ball, after it whatever the ray ahead meets but bombs,
// which the ball passes without a call. True when the ray ahead was cast.
bool step(engine::Physics& physics, engine::LayerMask mask, float step, const Motion& motion, Pose& pose,
          const Meet& meet);

// The heading, degrees in [-90, 270), of a ray along `direction` reflected off a surface of `normal`.
float reflected_heading(const glm::vec3& direction, const glm::vec3& normal);

} // namespace flight
