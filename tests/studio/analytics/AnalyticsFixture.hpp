#pragma once
// A world whose settings file lives in a scratch folder, with the program's analytics clients reset onto
// an in-memory transport for the length of a test.

#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/MemoryTransport.hpp"
#include "platform/services/Settings.hpp"
#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace test {

class AnalyticsFixture : public ::testing::Test {
protected:
    AnalyticsFixture() {
        world.log().set_echo(false);
        world.add_system<engine::Settings>(folder.path() / "settings.json");
    }

    void write_settings(const nlohmann::json& values) {
        std::ofstream(folder.path() / "settings.json") << values.dump();
    }

    // Every event the clients sent so far, as the log would hold them.
    std::string all_event_text() const {
        std::string text;
        for (const engine::AnalyticsEvent& event : transport->events)
            text += engine::to_json_line(event, 0) + "\n";
        return text;
    }

    std::string all_log_text() {
        std::string text;
        for (const std::string& line : world.log().recent())
            text += line + "\n";
        return text;
    }

    TempDir folder;
    std::shared_ptr<engine::MemoryTransport> transport = std::make_shared<engine::MemoryTransport>();
    engine::AnalyticsScope scope{engine::analytics(), transport};
    engine::World world;
};

} // namespace test
