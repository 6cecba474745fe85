// Opens libcurl at its first use and finds the functions the HTTP transport calls.
#include "platform/system/CurlLibrary.h"

#include "platform/system/LinuxLibrarySymbols.h"

#include <dlfcn.h>

namespace dm::platform {

namespace {

// The answers of a libcurl that can make nothing.
CURLcode refuseInit(long) {
    return CURLE_FAILED_INIT;
}
curl_version_info_data* noVersionInfo(CURLversion) {
    return nullptr;
}
CURL* noEasy() {
    return nullptr;
}
void ignoreEasy(CURL*) {}
CURLcode refuseInfo(CURL*, CURLINFO, ...) {
    return CURLE_FAILED_INIT;
}
CURLcode refuseOption(CURL*, CURLoption, ...) {
    return CURLE_FAILED_INIT;
}
const char* noLibraryText(CURLcode) {
    return "libcurl could not be loaded";
}
curl_slist* noList(curl_slist*, const char*) {
    return nullptr;
}
void ignoreList(curl_slist*) {}
CURLM* noMulti() {
    return nullptr;
}
CURLMcode refuseMulti(CURLM*) {
    return CURLM_BAD_HANDLE;
}
CURLMcode refuseMultiOption(CURLM*, CURLMoption, ...) {
    return CURLM_BAD_HANDLE;
}
CURLMcode refuseHandle(CURLM*, CURL*) {
    return CURLM_BAD_HANDLE;
}
CURLMcode refuseAction(CURLM*, curl_socket_t, int, int*) {
    return CURLM_BAD_HANDLE;
}
CURLMsg* noMessage(CURLM*, int*) {
    return nullptr;
}

constexpr CurlLibrary kAbsent{.globalInit = refuseInit,
                              .versionInfo = noVersionInfo,
                              .easyInit = noEasy,
                              .easyCleanup = ignoreEasy,
                              .easySetopt = refuseOption,
                              .easyGetinfo = refuseInfo,
                              .easyStrerror = noLibraryText,
                              .slistAppend = noList,
                              .slistFreeAll = ignoreList,
                              .multiInit = noMulti,
                              .multiCleanup = refuseMulti,
                              .multiSetopt = refuseMultiOption,
                              .multiAddHandle = refuseHandle,
                              .multiRemoveHandle = refuseHandle,
                              .multiSocketAction = refuseAction,
                              .multiInfoRead = noMessage};

// The table of the library, or the absent one when it cannot be opened whole.
CurlLibrary openLibrary() {
    void* library = ::dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return kAbsent;
    CurlLibrary found = kAbsent;
    LibrarySymbols symbols(library);
    const auto take = [&](auto& function, const char* name) { symbols.take(function, name); };
    take(found.globalInit, "curl_global_init");
    take(found.versionInfo, "curl_version_info");
    take(found.easyInit, "curl_easy_init");
    take(found.easyCleanup, "curl_easy_cleanup");
    take(found.easySetopt, "curl_easy_setopt");
    take(found.easyGetinfo, "curl_easy_getinfo");
    take(found.easyStrerror, "curl_easy_strerror");
    take(found.slistAppend, "curl_slist_append");
    take(found.slistFreeAll, "curl_slist_free_all");
    take(found.multiInit, "curl_multi_init");
    take(found.multiCleanup, "curl_multi_cleanup");
    take(found.multiSetopt, "curl_multi_setopt");
    take(found.multiAddHandle, "curl_multi_add_handle");
    take(found.multiRemoveHandle, "curl_multi_remove_handle");
    take(found.multiSocketAction, "curl_multi_socket_action");
    take(found.multiInfoRead, "curl_multi_info_read");
    if (symbols.whole())
        return found; // the library stays open: its handles live until the process ends
    ::dlclose(library);
    return kAbsent;
}

} // namespace

const CurlLibrary& curl() {
    static const CurlLibrary kLibrary = openLibrary();
    return kLibrary;
}

} // namespace dm::platform
