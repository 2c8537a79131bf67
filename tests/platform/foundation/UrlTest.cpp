/*
 * Checks which addresses Url::Open hands to the launcher and which it turns away. The fixture
 * swaps in a launcher that records each address in launched and answers with launcherResult, so a
 * test sees both what was passed on and how the answer travels back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"

namespace platform {
namespace {

class UrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The lambda holds the fixture's this pointer, so TearDown has to replace it before the
        // fixture is destroyed.
        Url::SetLauncherForTests([this](const std::string& url) {
            launched.push_back(url);
            return launcherResult;
        });
    }
    void TearDown() override {
        // Keep the real launcher away: later tests in this process must not start a browser.
        Url::SetLauncherForTests([](const std::string&) { return false; });
        Log::SetQuiet(false);
    }
    std::vector<std::string> launched;
    bool launcherResult = true;
};

TEST_F(UrlTest, PlainWebAddressesArePassedOnUnchanged) {
    const std::string urls[] = {"https://example.com/page?a=1&b=%20x#top", "http://example.com",
                                "HTTPS://EXAMPLE.COM/", "https://user@host:8080/p;q"};
    for (const std::string& url : urls) EXPECT_TRUE(Url::Open(url)) << url;
    EXPECT_EQ(launched, std::vector<std::string>(std::begin(urls), std::end(urls)));

    // Open hands back the launcher's own answer, so a failed launch of a good address is false
    // too.
    launcherResult = false;
    EXPECT_FALSE(Url::Open("https://example.com"));
}

TEST_F(UrlTest, EverythingElseIsRefusedWithOneLogLine) {
    // The entry with a NUL gives its length, 20 characters of address plus the NUL and the x,
    // because a plain literal would end at the NUL.
    const std::string refused[] = {
        "",
        "example.com",
        "ftp://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https:",
        "https://",
        "https:///path",
        " https://example.com",
        "https://exa mple.com",
        "https://example.com/\nsecond line",
        "https://example.com/\t",
        "https://example.com/\x7f",
        std::string("https://example.com/\0x", 22),
        "https://例子.com",
        "-https://example.com",
        "httpx://example.com",
    };
    // A new capture per address makes the count of 1 apply to that address alone.
    for (const std::string& url : refused) {
        LogCapture capture;
        EXPECT_FALSE(Url::Open(url)) << url;
        EXPECT_EQ(capture.ErrorCount(), 1) << url;
    }
    EXPECT_TRUE(launched.empty());
}

}  // namespace
}  // namespace platform
