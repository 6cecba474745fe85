// Tests of libcurl opened at its first use: nothing of it in the process before, a whole table
// after.
#include "platform/system/CurlLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace dm::platform {
namespace {

// libcurl is mapped into this process (which does not link it).
bool curlLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/libcurl.so") != std::string::npos)
            return true;
    return false;
}

TEST(CurlLibrary, OpensTheLibraryAtTheFirstCallAndAnswersAsIt) {
    EXPECT_FALSE(curlLoaded());
    const CurlLibrary& library = curl();
    EXPECT_TRUE(curlLoaded());
    EXPECT_EQ(&curl(), &library);

    ASSERT_EQ(library.globalInit(CURL_GLOBAL_DEFAULT), CURLE_OK);
    const curl_version_info_data* info = library.versionInfo(CURLVERSION_NOW);
    ASSERT_NE(info, nullptr);
    EXPECT_GE(info->version_num, 0x075700u) << "the package asks for libcurl 7.87 or later";
    EXPECT_STREQ(library.easyStrerror(CURLE_OK), "No error");

    CURL* easy = library.easyInit();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(library.easySetopt(easy, CURLOPT_URL, "http://127.0.0.1:9/"), CURLE_OK);
    curl_slist* headers = library.slistAppend(nullptr, "Accept: */*");
    EXPECT_NE(headers, nullptr);
    CURLM* multi = library.multiInit();
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(library.multiAddHandle(multi, easy), CURLM_OK);
    EXPECT_EQ(library.multiRemoveHandle(multi, easy), CURLM_OK);
    int left = -1;
    EXPECT_EQ(library.multiInfoRead(multi, &left), nullptr);
    EXPECT_EQ(library.multiCleanup(multi), CURLM_OK);
    library.slistFreeAll(headers);
    library.easyCleanup(easy);
}

} // namespace
} // namespace dm::platform
