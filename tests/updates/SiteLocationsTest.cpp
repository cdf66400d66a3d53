#include "updates/SiteLocations.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

struct SiteCase {
    const char* address;
    const char* root;   // empty: no web site
    const char* folder; // empty: no site folder
};

void PrintTo(const SiteCase& c, std::ostream* os) {
    *os << '"' << c.address << '"';
}

class SiteLocationsTest : public ::testing::TestWithParam<SiteCase> {};

TEST_P(SiteLocationsTest, RootAndFolder) {
    const SiteCase& c = GetParam();
    const SiteLocations sites = SiteLocationsOf(QString::fromUtf8(c.address));
    EXPECT_EQ(sites.root.toString(QUrl::FullyEncoded).toStdString(), c.root);
    EXPECT_EQ(sites.folder.toString(QUrl::FullyEncoded).toStdString(), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SiteLocationsTest,
    ::testing::Values(
        SiteCase{"http://www.shop.example/shop/index.html", "http://www.shop.example/",
                 "http://www.shop.example/shop/"},
        SiteCase{"http://host.example/a/b.html", "http://host.example/", "http://host.example/a/"},
        SiteCase{"http://host.example", "http://host.example/", ""},
        SiteCase{"http://host.example/index.html", "http://host.example/", ""},
        SiteCase{"https://host.example", "https://host.example/", ""},
        SiteCase{"www.shop.example/shop/index.html", "http://www.shop.example/",
                 "http://www.shop.example/shop/"},
        SiteCase{"HTTPS://Secure.Example:8443/x/y.php?back=/a/b#top/c", "https://secure.example:8443/",
                 "https://secure.example:8443/x/"},
        SiteCase{"http://user:secret@host.example/a/", "http://host.example/", "http://host.example/a/"},
        SiteCase{"http://host.example/redirect?to=www.other.example/page/", "http://host.example/", ""},
        SiteCase{"  http://host.example/my shop/ ", "http://host.example/", "http://host.example/my%20shop/"},
        SiteCase{"http://bücher.example/läden/x", "http://xn--bcher-kva.example/",
                 "http://xn--bcher-kva.example/l%C3%A4den/"},
        SiteCase{"", "", ""}, SiteCase{"mailto:shop@host.example", "", ""},
        SiteCase{"ftp://host.example/a/", "", ""}, SiteCase{"file:///etc/passwd", "", ""},
        SiteCase{"javascript:alert(1)", "", ""}, SiteCase{"|x|x|", "", ""}, SiteCase{"http://", "", ""}));

TEST(EnhancedVersionUrl, TheFileNameStaysOneEscapedPathPart) {
    const QUrl root(QStringLiteral("http://host.example/"));
    const auto url = [](const QUrl& base, const QString& name) {
        return EnhancedVersionUrl(base, name).toString(QUrl::FullyEncoded).toStdString();
    };
    EXPECT_EQ(url(root, QStringLiteral("banner.gif")), "http://host.example/cardlinker/full/banner.gif");
    EXPECT_EQ(url(root, QStringLiteral("a b#1?x=%2F|z|.gif")),
              "http://host.example/cardlinker/full/a%20b%231%3Fx%3D%252F%7Cz%7C.gif");
    EXPECT_EQ(url(root, QStringLiteral("../Bänner.gif")),
              "http://host.example/cardlinker/full/..%2FB%C3%A4nner.gif");
    EXPECT_EQ(url(QUrl(QStringLiteral("https://host.example:8443/my%20shop/")), QStringLiteral("b.gif")),
              "https://host.example:8443/my%20shop/cardlinker/full/b.gif");
}

} // namespace
} // namespace cl
