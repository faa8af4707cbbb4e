#pragma once
// The game-analytics service: progression events (a level started, failed, completed). It needs its game
// key and secret key, configured before initialize(); without them it stays off and sends nothing.

#include "platform/services/AnalyticsClient.hpp"

#include <optional>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

struct GameAnalyticsKeys {
    std::string game_key;
    std::string secret_key;
};

class GameAnalyticsClient : public AnalyticsClient {
public:
    explicit GameAnalyticsClient(AnalyticsChannel& channel) : AnalyticsClient(channel, "game_analytics") {}

    void configure(GameAnalyticsKeys keys) { m_keys = std::move(keys); }
    // Starts the client with the configured keys; false, and still off, without both keys.
    bool initialize();
    bool initialized() const { return m_initialized; }

    // "progression" events with the status, and the score when there is one; nothing while off.
    bool add_progression_event(ProgressionStatus status, std::string name) const;
    bool add_progression_event(ProgressionStatus status, std::string name, int score) const;

private:
    bool progression(ProgressionStatus status, std::string name, std::optional<int> score) const;

    std::optional<GameAnalyticsKeys> m_keys;
    bool m_initialized = false;
};

} // namespace engine
