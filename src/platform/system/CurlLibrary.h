// libcurl, opened at run time at its first use: the functions the HTTP transport calls.
#pragma once

#include <curl/curl.h>

namespace dm::platform {

// The libcurl functions the HTTP transport calls, found in the library by their names.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_version_info) versionInfo;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_setopt) multiSetopt;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_socket_action) multiSocketAction;
    decltype(&curl_multi_info_read) multiInfoRead;
};

// libcurl's functions, from libcurl.so.4 opened at the first call and kept open for the life of
// the process: a start that makes no request does not load it and the many libraries it needs.
// Without the library (or with one that lacks a function) the table answers as a libcurl that
// can make nothing: no handles, no version information, every call refused.
const CurlLibrary& curl();

} // namespace dm::platform
