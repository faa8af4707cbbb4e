#pragma once
// The component reference a designer writes data from: every registered component with its fields in
// declared order, each with its type as data writes it, its default, whether data may set it or it is
// runtime state (shown in dumps only), and its meaning. Made from the reflection of a default-constructed
// component, so it cannot drift from what the loader accepts or from the meanings the reflection gives.

#include <string>

namespace engine {

class ComponentRegistry;
struct ProjectSettings;

// The reference as Markdown, components in name order.
std::string component_reference_markdown(const ComponentRegistry& components, const ProjectSettings& project);

} // namespace engine
