// The maker's web server on loopback for process measures and demonstrations: prints
// "ca-file <path>" (the certificate to name in DIMMETRIC_CA_FILE; HTTPS only) and
// "listening 127.0.0.1:<port>", then serves the update check ("1.23.0.47", or the first argument)
// and the links file over HTTPS (plain HTTP with "--http") until it is stopped (SIGTERM, SIGINT or
// SIGHUP end it in order, so its certificate's folder goes with it).
#include "platform/system/EndSignals.h"
#include "update/net/TestServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    auto tls = dm::test::TestServer::Tls::On;
    const char* version = "1.23.0.47";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--http") == 0)
            tls = dm::test::TestServer::Tls::Off;
        else
            version = argv[i];
    }
    auto endSignals = dm::platform::EndSignals::catchSignals();
    if (!endSignals) {
        std::fprintf(stderr, "%s\n", endSignals.error().c_str());
        return 1;
    }
    QSocketNotifier ended(endSignals->readDescriptor(), QSocketNotifier::Read);
    QObject::connect(&ended, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    dm::test::TestServer server(tls);
    if (!server.listening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    server.serve("/vigil/check.php", 200, "OK", version);
    server.serve("/dimmetric/dimmetric.ini", 200, "OK",
                 "[links]\r\nram=https://shop.example/ram\r\n");
    if (tls == dm::test::TestServer::Tls::On)
        std::printf("ca-file %s\n", dm::test::TestServer::caFile().c_str());
    std::printf("listening %s\n", server.hostPort().c_str());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
