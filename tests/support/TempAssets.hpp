#pragma once
// A throwaway assets folder for tests: files written from strings, removed with the fixture.

#include "support/TempDir.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace test {

class TempAssets {
public:
    TempAssets() = default;

    const std::filesystem::path& root() const { return m_dir.path(); }

    // Writes `text` to `relative` (folders made as needed) and returns the full path.
    std::filesystem::path write(std::string_view relative, std::string_view text) const {
        const std::filesystem::path path = root() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    TempDir m_dir;
};

} // namespace test
