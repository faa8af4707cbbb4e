#include "platform/core/World.hpp"

#include <cstdio>

int main() {
    engine::World world;
    for (int frame = 0; frame < 60; ++frame)
        world.tick();
    std::printf("ran %lld frames\n", static_cast<long long>(world.time().frame_count));
    return 0;
}
