#pragma once
// One portal of a linked pair in a level template. The ball entering this portal's trigger volume is put
// at once at the linked portal, turned as that portal is, and flies on from there along its facing at an
// unchanged speed. The arriving portal is marked so the ball is not sent straight back; the mark
// clears when the ball leaves it. Only objects tagged "Ball" travel. Portal volumes carry the tag "Portal",
// which the ball itself reacts to by pausing its trail.

#include "platform/core/Component.hpp"

#include <string_view>

namespace engine {
class Collider;
}

class Portal : public engine::Component {
public:
    static constexpr std::string_view type_name = "Portal";

    bool blue = false;
    Portal* port = nullptr;
    engine::Collider* coll = nullptr;
    bool exit = false;
    bool activ = false;

    void reflect(engine::Reflector& r) override;

protected:
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
};
