/*
 * Checks which addresses Browser::Open passes on to the desktop's opener and which it refuses with
 * a warning. The fixture swaps in a launcher that records the argument list and reports success,
 * so Open starts no real browser here. Spawn is tested directly, with a program name that does not
 * exist.
 */
#include "platform/services/Browser.h"

#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wl {
namespace {

class BrowserTest : public test::WorldFixture {
protected:
    BrowserTest() {
        previous_ = Browser::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    // The recording launcher captures this, so the previous one has to go back before the fixture
    // is gone.
    ~BrowserTest() override { Browser::SetLauncher(std::move(previous_)); }

    std::vector<std::vector<std::string>> launched;

private:
    Browser::Launcher previous_;
};

TEST_F(BrowserTest, AWebAddressGoesToXdgOpenAsOneArgument) {
    for (std::string url : {"https://example.com/privacy", "http://example.com", "HTTPS://Example.com/a?b=1&c=2#top",
                            "https://example.com/it's;$(x)"}) {
        launched.clear();
        EXPECT_TRUE(Browser::Open(url)) << url;
        EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", url}})) << url;
    }
}

TEST_F(BrowserTest, AnythingButAnHttpOrHttpsAddressIsRefusedAndLogged) {
    // The explicit length of 22 keeps the zero byte inside the string: 19 characters, the zero,
    // then "/x". Without it the literal would end at the zero and become a valid address.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript:alert(document.cookie)",
        "data:text/html,<script>alert(1)</script>",
        "ftp://example.com",
        "/home/player/.bashrc",
        "--help",
        "",
        "http://",
        "https:///etc/passwd",
        "http:example.com",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com\n--new-window",
        std::string("https://example.com\0/x", 22),
        "https://exämple.com",
        "https://example.com/" + std::string(3000, 'a'),
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(Browser::Open(url)) << url;
    }
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(Logged("refused to open 'javascript:alert(1)'", LogLevel::Warning));
    // The line break is logged as the four characters \x0a, which keeps the warning on one line.
    EXPECT_TRUE(Logged("refused to open 'https://example.com\\x0a--new-window'", LogLevel::Warning));
}

TEST_F(BrowserTest, AProgramThatCannotStartIsAnErrorNotACrash) {
    EXPECT_FALSE(Browser::Spawn({"wrecklot-no-such-program-anywhere"}));
    EXPECT_TRUE(Logged("could not start wrecklot-no-such-program-anywhere", LogLevel::Error));
    EXPECT_FALSE(Browser::Spawn({}));
}

}  // namespace
}  // namespace wl
