// Bullet behind the physics face: allowed here.
#include "platform/core/World.hpp"

#include <btBulletDynamicsCommon.h>
