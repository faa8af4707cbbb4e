/*
 * Reports level progress as analytics events once the client has been started. Both
 * add_progression_event() overloads meet in progression(), which refuses everything until
 * initialize() has had its own start event accepted.
 */
#include "platform/services/GameAnalyticsClient.hpp"

namespace engine {

namespace {

std::string_view status_name(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "start";
    case ProgressionStatus::Complete:
        return "complete";
    case ProgressionStatus::Fail:
        return "fail";
    }
    return "unknown";
}

} // namespace

bool GameAnalyticsClient::initialize() {
    if (m_initialized)
        return true;
    if (!m_keys || m_keys->game_key.empty() || m_keys->secret_key.empty())
        return false;
    // A refused start event leaves the client off, so a later call tries again; after a success,
    // further calls return true without sending a second one.
    m_initialized = emit("start", "initialize");
    return m_initialized;
}

bool GameAnalyticsClient::add_progression_event(ProgressionStatus status, std::string name) const {
    return progression(status, std::move(name), std::nullopt);
}

bool GameAnalyticsClient::add_progression_event(ProgressionStatus status, std::string name, int score) const {
    return progression(status, std::move(name), score);
}

bool GameAnalyticsClient::progression(ProgressionStatus status, std::string name,
                                      std::optional<int> score) const {
    if (!m_initialized)
        return false;
    std::vector<AnalyticsParameter> parameters{{"status", std::string(status_name(status))}};
    // Tests for presence, not for a nonzero value, so a score of 0 is still sent.
    if (score)
        parameters.push_back({"score", std::int64_t{*score}});
    return emit("progression", std::move(name), std::move(parameters));
}

} // namespace engine
