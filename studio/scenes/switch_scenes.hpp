#pragma once
// Turns the UI button on its own object into a scene launcher: a click loads the scene named
// `sceneName`, replacing the loaded scene (objects kept across loads stay). The listener is added before
// the first frame, and only when the object has a button and the name is set then; it reads the name at
// each click, so a later change still counts.
//
// Only scenes of the build load: a name that is not a plain scene name (a path, "..") logs one line and
// loads nothing; an unknown name is reported by the scene load, which then leaves the scene as it was.

#include "platform/core/World.hpp"

#include <string>
#include <string_view>

class switch_scenes : public engine::Component {
public:
    static constexpr std::string_view type_name = "switch_scenes";

    std::string sceneName;

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    void load_scene();
};
