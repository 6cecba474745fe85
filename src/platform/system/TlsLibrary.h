// The version text of the TLS library this process uses, and the calls of its record layer.
#pragma once

#include <openssl/ssl.h>

#include <string>

namespace dm::platform {

// The version text that the OpenSSL of this process reports about itself ("OpenSSL 3.0.17 1 Jul
// 2025"): the library already loaded (by the HTTP transport), else one loaded now, the 3.x series
// first, then 1.1. Empty when none can be loaded or its version is outside 1.1.1 to 3.x.
std::string openSslVersionText();

// The OpenSSL calls that watch what a TLS connection reads, found by their names in the libssl
// the HTTP transport loaded.
struct TlsRecordLayer {
    decltype(&SSL_CTX_set_msg_callback) setMessageCallback;
    decltype(&SSL_CTX_ctrl) contextControl; // SSL_CTRL_SET_MSG_CALLBACK_ARG sets the callback's
                                            // argument
    decltype(&SSL_get_shutdown) getShutdown;
    decltype(&SSL_set_shutdown) setShutdown;
};

// The record layer's calls of the libssl already in the process (3.x, else 1.1), looked up at the
// first call; null when there is none or it lacks one.
const TlsRecordLayer* tlsRecordLayer();

} // namespace dm::platform
