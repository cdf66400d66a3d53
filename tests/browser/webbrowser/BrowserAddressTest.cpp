/*
 * Checks BrowserAddress, which either returns the address the browser is given or refuses it with
 * an empty optional. The table expects web, FTP and local file addresses and about:blank to pass.
 * They are trimmed, the scheme and host are lowercased, a missing scheme becomes http, and spaces,
 * bars and line breaks are percent-encoded. Script and data addresses, browser-internal pages,
 * other about: pages and blank input are refused.
 */
#include "browser/webbrowser/BrowserAddress.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

TEST(BrowserAddressTest, WebFtpAndLocalAddressesPassScriptAndBrowserPagesDoNot) {
    struct Case {
        const char* address;
        const char* expected; // nullptr: refused
    };
    const Case cases[] = {
        {"http://www.example.com/a?b=c", "http://www.example.com/a?b=c"},
        {"  HTTPS://Example.com/Path  ", "https://example.com/Path"},
        {"www.example.com", "http://www.example.com"},
        {"ftp://files.example.com/x.zip", "ftp://files.example.com/x.zip"},
        {"/home/user/site description.htm", "file:///home/user/site%20description.htm"},
        {"http://example.com/a b|c", "http://example.com/a%20b%7Cc"},
        {"http://пример.рф/", "http://xn--e1afmkfd.xn--p1ai/"},
        {"http://example.com/]|x|x|z|z|", "http://example.com/]%7Cx%7Cx%7Cz%7Cz%7C"},
        {"http://example.com/a\r\nb", "http://example.com/a%0D%0Ab"},
        {"about:blank", "about:blank"},
        {"javascript:alert(document.cookie)", nullptr},
        {"JavaScript:alert(1)", nullptr},
        {" javascript:alert(1)", nullptr},
        {"data:text/html,<script>alert(1)</script>", nullptr},
        {"chrome://settings", nullptr},
        {"view-source:http://example.com", nullptr},
        {"about:config", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const Case& c : cases) {
        const auto result = BrowserAddress(QString::fromUtf8(c.address));
        // value_or prints "(refused)" for an unexpected refusal instead of reading an empty
        // optional.
        if (c.expected)
            EXPECT_EQ(result.value_or("(refused)").toStdString(), c.expected) << c.address;
        else
            EXPECT_FALSE(result) << c.address << " gave " << result->toStdString();
    }
    // A 10000-character path must come back unchanged, so no length limit may shorten it.
    const QString longAddress = "http://example.com/" + QString(10000, 'a');
    EXPECT_EQ(BrowserAddress(longAddress), longAddress);
}

} // namespace
} // namespace cl
