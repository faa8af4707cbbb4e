// The game reaching up into the app, with an include written loosely.
  #  include "app/Session.hpp"
#include "platform/core/World.hpp"
#include "game/common/SceneRefs.hpp"

#include <vector>
