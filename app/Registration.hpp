#pragma once
// Fills the program's component and method registries with every class data files may name: the
// engine's built-ins and physics components, the game's, the studio's and the demo's.

void register_all_components();
