#pragma once
// The folder of the player's own files on this machine: the analytics event log and the settings file
// with the services' keys. $XDG_DATA_HOME/rebound when that is an absolute path, else
// $HOME/.local/share/rebound; empty when neither is usable. Not created here.

#include <filesystem>

namespace engine {

std::filesystem::path user_data_folder();

} // namespace engine
