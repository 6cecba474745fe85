// The HTTP client when curl cannot make its transfer machinery (curl_multi_init gives null, as it
// does without memory): curl takes its memory from this test's functions, which refuse it while
// the machinery is made.
#include "update/net/HttpClient.h"

#include "NetTestHelpers.h"
#include "TestServer.h"
#include "support/QtApplication.h"
#include "update/net/CurlMulti.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool refuseMemory = false;

void* testMalloc(std::size_t size) {
    return refuseMemory ? nullptr : std::malloc(size);
}
void testFree(void* block) {
    std::free(block);
}
void* testRealloc(void* block, std::size_t size) {
    return refuseMemory ? nullptr : std::realloc(block, size);
}
char* testStrdup(const char* text) {
    return refuseMemory ? nullptr : strdup(text);
}
void* testCalloc(std::size_t count, std::size_t size) {
    return refuseMemory ? nullptr : std::calloc(count, size);
}

// Before anything of the process sets curl up: the first set-up chooses the memory functions.
const bool kMemoryFunctionsSet =
    curl_global_init_mem(CURL_GLOBAL_DEFAULT, testMalloc, testFree, testRealloc, testStrdup,
                         testCalloc) == CURLE_OK;

} // namespace

namespace dm::update {
namespace {

using namespace std::chrono_literals;

class CurlMultiTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication<QCoreApplication>("net_test");
        ASSERT_TRUE(kMemoryFunctionsSet);
    }
    void TearDown() override { refuseMemory = false; }
};

TEST_F(CurlMultiTest, WithoutMachineryNothingStarts) {
    refuseMemory = true;
    CurlMulti multi([](CURL*, CURLcode) {});
    refuseMemory = false;
    EXPECT_FALSE(multi.ready());
    CURL* easy = curl_easy_init();
    EXPECT_FALSE(multi.add(easy));
    multi.remove(easy);
    curl_easy_cleanup(easy);
}

// The request fails through its completion, with a cause, like a failed connection; the client
// is then free for the next one.
TEST_F(CurlMultiTest, WithoutMachineryARequestFailsWithItsCause) {
    refuseMemory = true;
    HttpClient client;
    refuseMemory = false;
    std::string body;
    test::Completion done;
    test::prepareRecordedGet(client, "http://127.0.0.1:9/x", body, done);
    EXPECT_TRUE(client.getAsync());
    EXPECT_TRUE(client.busy());
    ASSERT_TRUE(test::runUntil([&] { return done.calls > 0; }, 5s));
    EXPECT_EQ(done.kind, httpGET);
    EXPECT_EQ(done.code, kHttpErrorNoTransport);
    EXPECT_EQ(done.reason, "The transport could not be set up");
    EXPECT_FALSE(client.busy());
    test::runFor(50ms);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(client.getAsync()) << "the next request may start";
    ASSERT_TRUE(test::runUntil([&] { return done.calls > 1; }, 5s));
}

} // namespace
} // namespace dm::update
