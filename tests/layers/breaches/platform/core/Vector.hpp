// A Bullet type in the core.
#include <LinearMath/btVector3.h>
