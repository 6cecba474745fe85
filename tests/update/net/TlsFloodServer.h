// A TLS 1.3 server on the loopback address that answers one request with a flood of TLS records.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace dm::test {

// A TLS 1.3 server on 127.0.0.1 (a free port, the certificate of TestServer's TLS servers) on a
// thread of its own, for one connection: it reads the request, sends head, then TLS records
// without end, each padded to 16 KiB, until the client goes away or cap bytes went out on the
// connection.
class TlsFloodServer {
public:
    enum class Flood {
        Padding,    // one body byte per record
        Tickets,    // session tickets, no data
        KeyUpdates, // key updates, no data
    };

    TlsFloodServer(Flood flood, std::string head, std::uint64_t cap);
    ~TlsFloodServer();
    TlsFloodServer(const TlsFloodServer&) = delete;
    TlsFloodServer& operator=(const TlsFloodServer&) = delete;

    // False when the server could not start (no certificate, no port).
    bool listening() const { return port_ != 0; }
    // "https://127.0.0.1:<port>" and path.
    std::string url(const std::string& path) const;
    // Bytes sent on the connection so far, TLS records whole.
    std::uint64_t bytesSent() const { return sent_; }

private:
    struct Tls;
    void serve(Flood flood, const std::string& head, std::uint64_t cap);

    std::unique_ptr<Tls> tls_;
    int port_ = 0;
    std::atomic<std::uint64_t> sent_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace dm::test
