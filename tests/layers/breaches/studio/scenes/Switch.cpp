// The studio reaching sideways into the game.
#include "game/match/GameManager.hpp"
#include "platform/core/World.hpp"
