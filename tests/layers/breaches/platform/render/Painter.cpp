// The presentation on the rest of the engine: allowed.
#include "platform/ui/Text.hpp"
