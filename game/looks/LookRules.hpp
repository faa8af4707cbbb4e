#pragma once
// Every particle effect in every data file names an effect of the game's look table: a misspelt `kind`
// would draw nothing, so `rebound validate` and every load refuse it, with the nearest known name.

namespace engine {
class FileRules;
}

void register_look_rules(engine::FileRules& rules);
