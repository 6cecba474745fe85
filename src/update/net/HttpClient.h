// An HTTP(S) client for one request at a time, its request kinds, limits and TLS settings.
#pragma once

#include "platform/Result.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dm::update {

class CurlMulti;

// Request kinds, in the HTTP library's order.
enum HttpRequest : int {
    httpABORT,
    httpGET,
    httpPOST,
    httpPUT,
    httpHEAD,
    httpDELETE,
    httpCLOSE,
    httpPATCH,
    httpOPTIONS,
    httpTRACE,
};

enum HttpAuth : int {
    httpAuthNone,
    httpAuthBasic,
};

// Every byte one request may receive, over all the replies of its redirections: status lines,
// heads, chunk framing and bodies; over TLS every record read whole, its header and padding,
// the handshake and later TLS messages (session tickets, key updates) included.
inline constexpr std::size_t kMaxReceivedBytes = 4 * 1024 * 1024;

// Bounds of one request: a larger body, more header bytes (status lines and trailers included,
// over all the replies of its redirections), more bytes received in all, a pause without progress
// or a longer transfer ends it as an error. libcurl itself refuses a single header line above
// 100 KiB.
struct TransferLimits {
    std::size_t maxBodyBytes = 1024 * 1024;
    std::chrono::milliseconds stallTimeout = std::chrono::seconds(60);
    std::chrono::milliseconds totalTimeout = std::chrono::minutes(5);
    std::size_t maxHeaderBytes = 32 * 1024;
    std::size_t maxReceivedBytes = kMaxReceivedBytes;
};

// Error codes of a completion are libcurl's (CURLcode); these are the client's own endings.
inline constexpr std::uint16_t kHttpErrorCutShort = 18;        // CURLE_PARTIAL_FILE
inline constexpr std::uint16_t kHttpErrorTimedOut = 28;        // CURLE_OPERATION_TIMEDOUT
inline constexpr std::uint16_t kHttpErrorNoTransport = 2;      // CURLE_FAILED_INIT
inline constexpr std::uint16_t kHttpErrorHeaderTooLarge = 56;  // CURLE_RECV_ERROR
inline constexpr std::uint16_t kHttpErrorBodyTooLarge = 63;    // CURLE_FILESIZE_EXCEEDED
inline constexpr std::uint16_t kHttpErrorReceivedTooMuch = 63; // CURLE_FILESIZE_EXCEEDED

// The TLS settings of one client. The server's certificate chain and host name are always
// checked, against the system's trust store unless caFile names the trust anchors to use
// instead (a PEM file).
struct TlsSettings {
    std::string caFile;
};

// An HTTP(S) client for one request at a time, on libcurl driven by the event loop. getAsync
// returns at once; OnRequestDone follows through the event loop with errCode 0 when the transfer
// completed, whatever the HTTP status, and the body appended to RcvdStream. A URL of any other
// scheme than http or https is an error. Redirections are followed, at most 5 per request, never
// from https to http nor to another scheme; a reply cut short (inside its head, or short of its
// announced length or last chunk), a redirection's as the last one's, is an error. No compression
// is asked for and none is undone: the body is kept as sent. The client has its own TLS settings;
// a server whose certificate fails the check fails the request. A client freed with a request
// running drops it: no completion follows.
class HttpClient : public QObject {
    Q_OBJECT
public:
    using RequestDoneEvent =
        std::function<void(HttpClient& sender, HttpRequest rqType, std::uint16_t errCode)>;

    explicit HttpClient(QObject* owner = nullptr, TransferLimits limits = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::string URL;
    std::string Agent;          // User-Agent
    std::string Accept;         // Accept
    std::string AcceptLanguage; // Accept-Language
    std::string RequestVer;     // "1.1": HTTP/1.1 only; otherwise HTTP/2 may be negotiated
    int Timeout = 30; // seconds; bounds blocking requests only, which this client does not make
    HttpAuth ProxyAuth = httpAuthNone;
    // No proxy at all (not even the system's) while Proxy is empty.
    std::string Proxy;
    std::string ProxyPort;
    std::string ProxyUsername;
    std::string ProxyPassword;
    std::string* RcvdStream = nullptr; // receives the body; may be unset
    RequestDoneEvent OnRequestDone;

    // Starts a GET of URL; fails when it cannot (a request is still running).
    platform::Status getAsync();
    // The status line's text after the code, or the words for a failure; empty before any.
    const std::string& reasonPhrase() const { return reasonPhrase_; }
    // The last reply's status line ("HTTP/1.1 404 Not Found"); empty before any reply came.
    const std::string& statusLine() const { return statusLine_; }
    // The last reply's status code; 0 before any reply came.
    long statusCode() const { return statusCode_; }
    // The last reply's status is 2xx.
    bool successStatus() const { return statusCode_ / 100 == 2; }
    const TlsSettings& SslContext() const { return sslContext_; }
    TlsSettings& SslContext() { return sslContext_; }
    // A request was started and its completion has not been delivered yet.
    bool busy() const { return busy_; }

private:
    struct Ending {
        std::uint16_t code;
        std::string reason;
    };
    struct Transfer; // the running libcurl transfer

    void progressed();
    // Body bytes and header lines as curl hands them over; false ends the transfer.
    bool takeBody(std::string_view data);
    bool takeHeader(std::string_view line);
    // Bytes read from the connection, framing and TLS records included; the transfer ends at the
    // next check of withinBounds once there are too many.
    void takeWireBytes(std::size_t size);
    bool withinBounds();
    // A connection is ready for the next request of the chain.
    void takeConnection();
    // Starts the next request of a chain after a whole redirection; false when there is none to
    // follow, with ending the refusal when it is refused.
    bool follow(Ending& ending);
    void fail(std::uint16_t code, std::string reason);
    void transferDone(int result);
    void finish(const Ending& ending);
    void deliver(const Ending& ending);

    TransferLimits limits_;
    TlsSettings sslContext_;
    std::unique_ptr<CurlMulti> multi_;
    std::unique_ptr<Transfer> transfer_;
    QTimer stallTimer_;
    QTimer totalTimer_;
    std::optional<Ending> failure_; // decided inside a curl callback, delivered when curl ends
    std::size_t received_ = 0;
    std::size_t headerBytes_ = 0;
    std::size_t wireBytes_ = 0;
    bool headEnded_ = false;   // the head of the last reply came whole
    bool redirection_ = false; // the last reply is a redirection (3xx with a Location)
    long redirections_ = 0;    // followed in this request
    bool wentSecure_ = false;  // a request of the chain went over https
    bool overTls_ = false;     // the current request's connection is TLS
    std::string reasonPhrase_;
    std::string statusLine_;
    long statusCode_ = 0;
    bool busy_ = false;
};

} // namespace dm::update
