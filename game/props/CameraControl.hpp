#pragma once
// The win camera. During play the camera keeps the pose the scene gives it. After a won second part of a
// regular level the match controller sets `win` and clears `stop`: the camera glides to the player's
// camera anchor (read anew every step, so it follows the character); when the player continues it clears
// `win` and the camera glides back to its starting pose and comes to rest there.

#include "platform/core/World.hpp"

#include <string_view>

class CameraControl : public engine::Component {
public:
    static constexpr std::string_view type_name = "CameraControl";

    float smooth = 0.0f;
    bool win = false;
    bool stop = false;
    glm::vec3 startPos{0.0f};
    glm::vec3 startRot{0.0f};

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void fixed_update() override;

private:
    void glide_to_anchor(float step_seconds);
    void glide_back(float step_seconds);
};
