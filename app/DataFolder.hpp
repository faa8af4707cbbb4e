#pragma once
// Where the assets folder is: --data when given; else ./assets; else the first assets/ holding a
// project.json in the program's folder or one above it (a build tree inside the repository), or
// share/rebound beside the program's bin/ (an installed program, wherever its prefix is).

#include <filesystem>
#include <optional>
#include <string>

// The folder, or nullopt after printing one line on stderr (unless `quiet`).
std::optional<std::filesystem::path> find_data_folder(const std::string& given, bool quiet = false);

// A data file named on the command line (`validate FILE`, `view FILE`, `--test-level FILE`): a relative
// path is looked for under the assets folder `data` first, then in the working folder; the path as given
// when neither holds it (or when it is absolute).
std::filesystem::path resolve_data_path(const std::string& given,
                                        const std::optional<std::filesystem::path>& data);

// The assets folder a path belongs to: the nearest folder at or above it holding a project.json, so
// `rebound validate my_assets` and `rebound view my_assets/levels/new.json` read that folder's project
// and templates. Nullopt when no such folder is above the path.
std::optional<std::filesystem::path> own_assets_folder(const std::filesystem::path& path);

// The player's own store: progress.db in the user data folder (beside the event log), the folder made
// when missing. Empty, after one line on stderr, when there is no such folder to be had: the run then
// keeps its progress in memory.
std::string player_store_path();

// The folder of the player's last matches' replays: replays/ in the user data folder. Empty when there
// is no user data folder.
std::string player_replays_folder();
