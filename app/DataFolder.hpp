#pragma once
// Where the assets folder is: --data when given; else ./assets; else the first assets/ holding a
// project.json in the program's folder or one above it (a build tree inside the repository).

#include <filesystem>
#include <optional>
#include <string>

// The folder, or nullopt after printing one line on stderr.
std::optional<std::filesystem::path> find_data_folder(const std::string& given);
