#pragma once
// Which templates each won level was played on, so the level map can replay a level on its own two
// templates. In list order a level's templates follow from its number: level N plays part 1 on template
// 2(N - 1) and part 2 on the next one, counted around the list (so the part 2 that ends the list's first
// pass, on template 0, follows too). From random mode on, that rule no longer holds, and a won level keeps
// its two templates in the store under keys of its own (docs/levels.md lists them): `part1Tpl_N` and
// `part2Tpl_N`, each the template's index. A level without them (won in list order, or a value the list
// has no template for) is replayed on the templates list order gives it. None of it moves the progress.

#include <string>

namespace engine {
class Prefs;
} // namespace engine

namespace level_history {

struct Templates {
    int part1 = 0;
    int part2 = 0;
};

std::string template_key(int level, int part);
// Keeps the templates of a level won in random mode.
void keep(engine::Prefs& prefs, int level, const Templates& played);
// The templates level `level` was played on, among `count` templates (count at least 1).
Templates played_on(const engine::Prefs& prefs, int level, int count);
// Every kept level back to list order (reset progress).
void clear_all(engine::Prefs& prefs);

} // namespace level_history
