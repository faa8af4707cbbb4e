// The engine reaching up into the presentation and the game.
#include "platform/core/World.hpp"
#include "platform/render/Window.hpp"
#include "game/ball/Ball.hpp"
