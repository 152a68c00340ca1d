// The player's game folder, ${XDG_DATA_HOME:-~/.local/share}/gridvane: where
// the game reads its seasons and screen images and appends its Record. The
// program makes it, fills it with the shipped files it lacks and runs in it.
#pragma once
#include <string>

namespace pf {

// The game folder's path from XDG_DATA_HOME, HOME and the password database's
// home (each null when unset); "" when there is no home to put it in.
std::string game_folder_path(const char* data_home, const char* home, const char* password_home);

// The folder of the files the game ships, found from the program's own path.
std::string shipped_folder();

// Makes folder (and its parents) when missing and copies in each file of
// shipped that folder lacks, never replacing one. "" when done, else the
// reason in one line.
std::string prepare_game_folder(const std::string& folder, const std::string& shipped);

// Prepares the player's game folder and makes it the current folder. "" when
// done, else the reason in one line.
std::string enter_game_folder();

}  // namespace pf
