#pragma once
// The crowd: shows a random subset of its members in random colours once per scene load, and lets a
// random share of the shown members cheer (their animator enabled) after goals.

#include "platform/core/World.hpp"

#include <string_view>
#include <vector>

namespace engine {
class MeshRenderer;
} // namespace engine

class Fun : public engine::Component {
public:
    static constexpr std::string_view type_name = "Fun";

    // Each member carries its cheering animator and at least one mesh renderer on itself or below it.
    std::vector<engine::GameObject*> funny;
    std::vector<engine::Color> colors;
    engine::MeshRenderer* render = nullptr;
    int index = 0;

    // Shows about four in five members, lets about one in five cheer, colours the shown ones.
    void ColorSetup();
    // A goal: about half of the shown members cheer.
    void FunAnim();
    // The goal sequence is over: about a fifth of the shown members go on cheering.
    void FunAnimOff();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    void cheer_shown(float threshold);
};
