#pragma once
// The replays of the last matches played, kept in a folder by themselves (the player's: "replays" in the
// user data folder): one file a match, match-000001.replay, match-000002.replay..., numbered on from the
// newest, so a file keeps its name while it is kept; past `kept` files the oldest go. A file is written
// whole under a name of its own and then renamed, so a run stopped mid-write leaves no half replay.
// Anything else in the folder is left alone.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ReplayRing {
public:
    static constexpr std::size_t kept = 10;

    explicit ReplayRing(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return m_folder; }
    // Keeps `text` as the newest replay, then lets go of the oldest past `kept`. False with one line in
    // `error` when the folder cannot be made or the file written; the ring is as it was then.
    bool add(const std::string& text, std::string& error) const;
    // The replays kept, oldest first.
    std::vector<std::filesystem::path> list() const;
    std::optional<std::filesystem::path> newest() const;

private:
    std::filesystem::path m_folder;
};
