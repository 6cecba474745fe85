// Makes the process's Qt application object for tests, once.
#pragma once

#include <QCoreApplication>

#include <string>

namespace dm::test {

// Makes the process's application object, an Application (QApplication for tests that make
// widgets, QCoreApplication for the rest) named program, unless there is one already; it lives
// until the process ends, so objects made by any test may outlive their test.
template <class Application> void ensureQtApplication(const char* program) {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static std::string name = program;
    static char* argv[] = {name.data(), nullptr};
    new Application(argc, argv);
}

} // namespace dm::test
