// The app may include every layer.
#include "game/ball/Ball.hpp"
#include "platform/render/Window.hpp"
#include "studio/scenes/Switch.hpp"
