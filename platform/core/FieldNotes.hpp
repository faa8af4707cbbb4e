#pragma once
// One line of meaning per component field, for the component reference (`rebound components
// --markdown`): what the field is for, with its unit or range where it has one. Each layer adds the notes
// of its own components beside their registration; the types, defaults and who sets a field come from
// the reflection itself.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class FieldNotes {
public:
    struct Note {
        const char* field;
        const char* meaning;
    };
    // Notes of one component's fields.
    void add(std::string_view component, std::initializer_list<Note> notes);
    // The note of a field; empty when it has none.
    std::string_view find(std::string_view component, std::string_view field) const;

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> m_notes;
};

// The program's notes, filled at start-up beside the component registrations.
FieldNotes& field_notes();

} // namespace engine
