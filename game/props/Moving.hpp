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
    float moveSpeed = 0.0f;
    float rotateSpeed = 0.0f;
    bool invertRotate = false;
    glm::vec2 moveSide{0.0f};

    void reflect(engine::Reflector& r) override;

protected:
    void on_enable() override;
    void start() override;
    void fixed_update() override;

private:
    void Move();
    void Rotate();

    float desiredRot = 0.0f;
    glm::vec3 newPos{0.0f};
    glm::vec3 curPos{0.0f};
    glm::vec3 startPos{0.0f};
    bool stop = false;
};
