#pragma once
// A small data setup for tests: a temporary assets folder with a project file, test registries holding
// the AllFields and Marker components, and the Assets over them.

#include "platform/data/Assets.hpp"
#include "support/AllFields.hpp"
#include "support/TempAssets.hpp"

#include <string>

namespace test {

inline constexpr std::string_view test_project = R"({
  "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ball", "Block"],
  "tags": ["Player", "Ball"]
})";

class DataFixture {
public:
    DataFixture() : assets(files.root(), components, methods) {
        register_test_components(components, methods);
        files.write("project.json", test_project);
        engine::DataErrors errors;
        EXPECT_TRUE(assets.load_project(errors)) << (errors.empty() ? "" : errors.front().to_string());
    }

    // The faults of loading `relative`, each "FILE: /pointer: message" with FILE relative to the folder.
    std::vector<std::string> faults_of(const std::string& relative) {
        engine::DataErrors errors;
        assets.load_template(relative, errors);
        const std::string prefix = files.root().string() + "/";
        std::vector<std::string> lines;
        for (const engine::DataError& error : errors) {
            std::string line = error.to_string();
            if (line.rfind(prefix, 0) == 0)
                line.erase(0, prefix.size());
            lines.push_back(line);
        }
        return lines;
    }

    TempAssets files;
    engine::ComponentRegistry components;
    engine::MethodRegistry methods;
    engine::Assets assets;
};

} // namespace test
