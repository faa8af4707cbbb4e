/*
 * Writes an event as a single JSON object whose keys keep the order they were added in.
 */
#include "platform/services/AnalyticsEvent.hpp"

#include <nlohmann/json.hpp>

namespace engine {

std::string to_json_line(const AnalyticsEvent& event, std::int64_t unix_ms) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Each value keeps its own JSON type, and a repeated name overwrites the earlier value.
    for (const AnalyticsParameter& p : event.parameters)
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    const nlohmann::ordered_json line = {{"time", unix_ms},
                                         {"service", event.service},
                                         {"kind", event.kind},
                                         {"name", event.name},
                                         {"params", std::move(params)}};
    // Indent -1 keeps everything on one line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
