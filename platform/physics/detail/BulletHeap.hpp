#pragma once
// Bullet's memory. Bullet takes every block it needs through one pair of process-wide functions; these
// keep the blocks it gives back, by size, and hand them out again. A body that turns kinematic and back
// (every catch and throw) has its broadphase entry freed and made again: with the blocks kept, steady
// play makes no heap allocation on Bullet's side either. Blocks come from global operator new, so a
// program that counts allocations counts Bullet's first ones too.
//
// Installed by the physics before main, ahead of any Bullet object, and never removed. Sanitizer builds
// leave Bullet on plain malloc, so that the address sanitizer still sees every block of it come and go.

namespace engine::detail {

// Points Bullet at the kept blocks; true when this build keeps them. Call it once, before main.
bool install_bullet_heap();

} // namespace engine::detail
