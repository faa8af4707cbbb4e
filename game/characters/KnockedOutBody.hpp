#pragma once
// A helper knocked out for good, thrown by a fireball or a bomb blast: its collider is off and nothing else
// moves it again, so its body would fall through the pitch for ever. This keeps it as the thrown player and
// opponent are kept: it lands at the height it stood at and stays inside the walls, where it comes to rest
// out of play (its collider stays off, so the ball and the blasts pass it).

#include "platform/core/Component.hpp"

#include <memory>
#include <string_view>

class KnockedOutBody : public engine::Component {
public:
    static constexpr std::string_view type_name = "KnockedOutBody";

    float floor = 0.0f;

    // Keeps `object`'s body on the pitch from now on, landing at the height it stands at now; once is
    // enough however often it is thrown. `ready` is the component to add, made beforehand so that a
    // knock-out in play takes nothing from the heap; without it, one is made.
    static void keep(engine::GameObject& object, std::unique_ptr<KnockedOutBody> ready = nullptr);

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;
};
