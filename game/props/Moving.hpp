#pragma once
// An obstacle of a level template that slides back and forth between its start and a far end, spins
// about the vertical axis, or both, every physics step. The ball rebounds off it like off any block.

#include "platform/core/World.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

enum class MoveType : std::int32_t { Move = 0, Rotate = 1, MoveAndRotate = 2 };

inline constexpr std::array<std::string_view, 3> MoveTypeNames{"Move", "Rotate", "MoveAndRotate"};

constexpr std::span<const std::string_view> enum_names(MoveType) {
    return MoveTypeNames;
}

class Moving : public engine::Component {
public:
    static constexpr std::string_view type_name = "Moving";

    MoveType moveType = MoveType::Move;
    float moveSpeed = 0.0f;   // slide speed, world units per scaled second
    float rotateSpeed = 0.0f; // degrees per scaled second of the target angle, and the turn's rate
    bool invertRotate = false;
    glm::vec2 moveSide{0.0f}; // far end of the slide: (x offset, z offset) from the start

    void reflect(engine::Reflector& r) override;

protected:
    void on_enable() override;
    void start() override;
    void fixed_update() override;

private:
    void Move();
    void Rotate();

    float desiredRot = 0.0f;  // target angle about the vertical axis, degrees
    glm::vec3 newPos{0.0f};   // far end of the slide
    glm::vec3 curPos{0.0f};   // the end it slides toward
    glm::vec3 startPos{0.0f}; // near end: the position at creation
    bool stop = false;        // kept for data compatibility; nothing reads it
};
