#pragma once
// Demo: keeps where its object has been, one world position per `interval` of game time, so a single
// state dump shows the whole path (the sliding box's fall down the ramp).

#include "platform/core/Component.hpp"

#include <vector>

class PathRecorder : public engine::Component {
public:
    static constexpr std::string_view type_name = "PathRecorder";
    static constexpr std::size_t max_points = 64; // the oldest go first beyond this

    float interval = 0.5f;
    std::vector<glm::vec3> positions;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    void record();

    double m_next = 0.0; // game time of the next point
};
