// The built program's environment in a private home.
#include "support/ProgramHome.h"

namespace dm::test {

QProcessEnvironment privateHomeEnvironment(const std::string& home, AfterFirstScan after) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DIMMETRIC_REGISTRY_DIR", QString::fromStdString(home + "registry"));
    environment.insert("XDG_DATA_HOME", QString::fromStdString(home + "data"));
    environment.insert("XDG_CACHE_HOME", QString::fromStdString(home + "cache"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("DIMMETRIC_REPORT_FIRST_SCAN", after == AfterFirstScan::Exit ? "exit" : "1");
    environment.insert("DIMMETRIC_SERVER", "127.0.0.1:9");
    return environment;
}

} // namespace dm::test
