// A copy that was not installed: its settings at start and close, and the wipe of its data folder.
#pragma once

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace dm {

class RunLog;

// Where a portable copy keeps the settings that its "settings.ini" could not take:
// <settings folder>/dimmetric/unsaved/<a hash of the executable's folder>.ini; empty when the
// system has no settings folder.
std::string unsavedSettingsFile(platform::FileSystem& files, const std::string& exeName);

// What a copy that was not installed does when its main window is made: its registry becomes its
// own for the run (see Registry::keepChangesPrivate), so that its settings never pass through
// the settings key that every copy shares; the settings key starts empty there and takes
// "settings.ini" beside the executable, then the settings kept when that file could not be
// written (they win).
void startPortableCopy(const platform::Platform& platform, const std::string& exeName,
                       const std::string& title);

// What a copy that was not installed does at close, after the VirtualStore clean-up: saves its
// settings to "settings.ini" beside the executable. When that fails, the settings are kept in
// unsavedSettingsFile for the copy's next start, the log names the file and the reason and is
// kept, and the user is told once; when it succeeds, the kept settings go with the folders that
// held only them. Then opens its per-user data folder <roaming application
// data>/Brackenway/<title>/ (only when it is there, neither it nor the maker's folder is a
// symbolic link, and it is not the executable's folder nor holds it, compared ignoring case) and
// wipes it through the folder held, but for the user's exports ("export.txt", "export.csv",
// which keep the folder) and what the wipe must leave (a folder mounted inside, what cannot be
// removed: they keep the folder too and the log there names them), removes the maker's data
// folder when no folder is left in it, and the roaming folder and those above it when this run
// made them. The close ends the log (saved before the wipe takes it); what writes to it must
// have ended.
void closePortableCopy(const platform::Platform& platform, const std::string& exeName,
                       const std::string& title, std::unique_ptr<RunLog> log = nullptr);

} // namespace dm
