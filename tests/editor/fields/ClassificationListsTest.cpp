// The language and country lists, line by line.

#include "editor/fields/ClassificationLists.h"

#include <gtest/gtest.h>

namespace cl {
namespace {

// Checks the language list as data: 163 lines, the irregular spacings listed here kept as they
// are, and an empty line separating each new first letter. Every non-empty line must contain a
// double dash.
TEST(ClassificationLists, LanguageListHasItsLinesWithTheOddOnesAsTheyStand) {
    const QStringList& lines = LanguageLines();
    EXPECT_EQ(lines.size(), 163);
    EXPECT_EQ(lines.first(), QStringLiteral("Abkhazian -- AB"));
    for (const char* odd : {"Afar --AA", "Bislama --BI", "Byelorussian --BE", "Croatian --HR", "Danish --DA",
                            "Hindi --HI", "Swahili --SW", "Irish -- ga"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(odd))) << odd;
    QChar initial;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty()) {
            // An empty line must not be the last one, since it has to be followed by a line with a
            // new initial.
            ASSERT_LT(i + 1, lines.size());
            EXPECT_NE(lines[i + 1].front(), initial) << "an empty line only before a new initial, at " << i;
            continue;
        }
        if (i > 0 && line.front() != initial) {
            EXPECT_TRUE(lines[i - 1].isEmpty()) << "no empty line before " << line.toStdString();
        }
        initial = line.front();
        EXPECT_TRUE(line.contains(QStringLiteral("--"))) << line.toStdString();
    }
}

// Checks the country list: 238 lines, most ending in exactly one space, the bare ones listed here
// ending in none, and the United States line ending in two. The list must also already be in
// case-insensitive alphabetical order.
TEST(ClassificationLists, CountryListHasItsLinesWithTheirTrailingSpaces) {
    const QStringList& lines = CountryLines();
    EXPECT_EQ(lines.size(), 238);
    EXPECT_EQ(lines.first(), QStringLiteral("Afghanistan -- AF "));
    EXPECT_TRUE(lines.contains(QStringLiteral("United States -- US  ")));
    const QStringList bare{QStringLiteral("Burundi -- BI"),
                           QStringLiteral("Congo -- CG"),
                           QStringLiteral("Eritrea -- ER"),
                           QStringLiteral("Holy See(Vatican City State) -- VA"),
                           QStringLiteral("Mayotte -- YT"),
                           QStringLiteral("Netherlands -- NL"),
                           QStringLiteral("Puerto Rico -- PR"),
                           QStringLiteral("Saint Helena -- SH"),
                           QStringLiteral("Saint Pierre and Miquelon -- PM"),
                           QStringLiteral("United States Minor Outlying Islands -- UM"),
                           QStringLiteral("Zimbabwe -- ZW")};
    for (const QString& line : lines) {
        // The prefix check skips only the United States line; the Minor Outlying Islands line is
        // instead covered by bare.
        if (bare.contains(line) || line.startsWith(QStringLiteral("United States -- "))) continue;
        EXPECT_TRUE(line.endsWith(QLatin1Char(' ')) && !line.endsWith(QStringLiteral("  ")))
            << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral(" -- "))) << line.toStdString();
    }
    for (const QString& line : bare)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    // Sorting a copy and comparing it with the original catches any line out of order.
    QStringList sorted = lines;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(sorted, lines) << "alphabetical";
}

} // namespace
} // namespace cl
