// The built program's environment in a private home, for the tests that run it whole.
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <string>

namespace dm::test {

// Where a run in a private home keeps its log, relative to the home.
inline const std::string kProgramLog = "data/Brackenway/Dimmetric/Dimmetric.log";

// What the first scan does once it has reported its end on standard output.
enum class AfterFirstScan { Exit, GoOn };

// The environment of the built program run in the private home `home` (a folder path ending in
// "/"): the system's, with the registry, data folder and cache below the home, the offscreen
// display, the maker's server on loopback's discard port (nothing leaves the machine), and the end
// of the first scan reported.
QProcessEnvironment privateHomeEnvironment(const std::string& home,
                                           AfterFirstScan after = AfterFirstScan::Exit);

} // namespace dm::test
