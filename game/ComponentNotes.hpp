#pragma once
// Notes on the game's component fields for `rebound components --markdown`.

namespace engine {
class FieldNotes;
}

void register_game_field_notes(engine::FieldNotes& notes);
