/*
 * Stores descriptions by component and then field; adding a field again replaces its text.
 */
#include "platform/core/FieldNotes.hpp"

namespace engine {

void FieldNotes::add(std::string_view component, std::initializer_list<Note> notes) {
    auto& fields = m_notes[std::string(component)];
    for (const Note& note : notes)
        fields[note.field] = note.meaning;
}

std::string_view FieldNotes::find(std::string_view component, std::string_view field) const {
    const auto fields = m_notes.find(component);
    if (fields == m_notes.end())
        return {};
    const auto note = fields->second.find(field);
    return note == fields->second.end() ? std::string_view{} : std::string_view(note->second);
}

FieldNotes& field_notes() {
    // Built on the first call, so start-up code can add notes without depending on the
    // initialisation order of globals.
    static FieldNotes notes;
    return notes;
}

} // namespace engine
