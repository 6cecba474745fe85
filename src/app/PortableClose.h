// What a copy that was not installed does at close, and when its data folder may be wiped.
#pragma once

#include "platform/Platform.h"

#include <memory>
#include <string>

namespace dm {

class RunLog;

// What a copy that was not installed does at close, after the VirtualStore clean-up: opens its
// per-user data folder <roaming application data>/Brackenway/<title>/ (only when it is there,
// neither it nor the maker's folder is a symbolic link, and it is not the executable's folder
// nor holds it, compared ignoring case) and wipes it through the folder held, but for the user's
// exports ("export.txt", "export.csv", which keep the folder) and what the wipe must leave (a
// folder mounted inside, what cannot be removed: they keep the folder too and the log there
// names them), removes the maker's data folder when no folder is left in it, and the roaming
// folder and those above it when this run made them; then exports the settings to
// "settings.ini" beside the executable and, only when that export succeeded, removes the
// settings key, the program's value under the maker's key and the maker's key when it is then
// empty, then the registry's files and folder when they now hold nothing but those keys emptied.
// The close ends the log (saved before the wipe takes it); what writes to it must have ended.
void closePortableCopy(const platform::Platform& platform, const std::string& exeName,
                       const std::string& title, std::unique_ptr<RunLog> log = nullptr);

} // namespace dm
