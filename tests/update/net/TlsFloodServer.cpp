// The TLS flood server: OpenSSL on a blocking loopback connection, every record padded.
#include "TlsFloodServer.h"

#include "TestServer.h"

#include <openssl/bio.h>
#include <openssl/ssl.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace dm::test {

namespace {

constexpr int kRecordBlock = 16 * 1024;
constexpr std::size_t kMaxRequestHead = 64 * 1024;
constexpr auto kLongest = std::chrono::minutes(6); // beyond the client's own limit

} // namespace

struct TlsFloodServer::Tls {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    BIO* acceptor = nullptr;

    ~Tls() {
        BIO_free_all(acceptor);
        SSL_CTX_free(context);
    }
};

TlsFloodServer::TlsFloodServer(Flood flood, std::string head, std::uint64_t cap)
    : tls_(std::make_unique<Tls>()) {
    // A write to a connection the client closed fails instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* context = tls_->context;
    if (!context || !SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION) ||
        SSL_CTX_use_certificate_chain_file(context, TestServer::caFile().c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, TestServer::keyFile().c_str(), SSL_FILETYPE_PEM) !=
            1 ||
        !SSL_CTX_set_block_padding(context, kRecordBlock))
        return;
    tls_->acceptor = BIO_new_accept("127.0.0.1:0");
    if (!tls_->acceptor || BIO_do_accept(tls_->acceptor) <= 0)
        return;
    const char* port = BIO_get_accept_port(tls_->acceptor);
    port_ = port ? std::atoi(port) : 0;
    if (port_ != 0)
        thread_ =
            std::thread([this, flood, head = std::move(head), cap] { serve(flood, head, cap); });
}

TlsFloodServer::~TlsFloodServer() {
    stopping_ = true;
    if (!thread_.joinable())
        return;
    // A server still waiting for its connection gets one.
    BIO* wake = BIO_new_connect(("127.0.0.1:" + std::to_string(port_)).c_str());
    if (wake)
        BIO_do_connect(wake);
    thread_.join();
    BIO_free_all(wake);
}

std::string TlsFloodServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TlsFloodServer::serve(Flood flood, const std::string& head, std::uint64_t cap) {
    if (BIO_do_accept(tls_->acceptor) <= 0 || stopping_)
        return;
    BIO* connection = BIO_pop(tls_->acceptor);
    SSL* ssl = SSL_new(tls_->context);
    if (!ssl) {
        BIO_free_all(connection);
        return;
    }
    SSL_set_bio(ssl, connection, connection);
    std::string request;
    char buffer[4096];
    bool headRead = false;
    if (SSL_accept(ssl) == 1) {
        while (!headRead && request.size() < kMaxRequestHead) {
            const int got = SSL_read(ssl, buffer, sizeof buffer);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
            headRead = request.find("\r\n\r\n") != std::string::npos;
        }
    }
    const auto until = std::chrono::steady_clock::now() + kLongest;
    bool open = headRead && SSL_write(ssl, head.data(), static_cast<int>(head.size())) > 0;
    while (open && !stopping_ && sent_ < cap && std::chrono::steady_clock::now() < until) {
        switch (flood) {
        case Flood::Padding:
            open = SSL_write(ssl, "x", 1) > 0;
            break;
        case Flood::Tickets:
            open = SSL_new_session_ticket(ssl) == 1 && SSL_do_handshake(ssl) == 1;
            break;
        case Flood::KeyUpdates:
            open = SSL_key_update(ssl, SSL_KEY_UPDATE_NOT_REQUESTED) == 1 &&
                   SSL_do_handshake(ssl) == 1;
            break;
        }
        sent_ = BIO_number_written(connection);
    }
    SSL_free(ssl);
}

} // namespace dm::test
