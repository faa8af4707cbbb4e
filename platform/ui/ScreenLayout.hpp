#pragma once
// The world's screen layout: how its UI canvas and its camera's reference view lie on the screen
// (CanvasScaler). The runner sets it once from the project and the command line; the camera, the
// drawing of the UI and the pointer all read the same one. A world that never sets it uses the defaults.

#include "platform/core/System.hpp"
#include "platform/ui/CanvasScaler.hpp"

namespace engine {

class ScreenLayout : public System {
public:
    using System::System;

    CanvasScaler scaler;
};

} // namespace engine
