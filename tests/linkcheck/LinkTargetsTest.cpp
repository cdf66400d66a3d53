// Gathering a folder's web addresses for a check: stopping part-way when asked.

#include "linkcheck/LinkTargets.h"
#include "LinkServer.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace cl::test {
namespace {

TEST(LinkTargets, ReadingStopsAsSoonAsItIsAskedTo) {
    const TempDir folder;
    for (int i = 0; i < 6; ++i)
        writeCardlinker(folder / (i < 3 ? "Top" : "Inner") / ("Site " + std::to_string(i) + ".gif"), "Site",
                        "http://site" + std::to_string(i) + ".example/");
    const FieldCipher cipher(testKeys().recordKey);
    ASSERT_EQ(collectLinkTargets(folder.path(), cipher).targets.size(), 6u);

    // The folder walk asks too: 8 entries (2 folders, 6 files) before the first file is read.
    for (const auto& [answersBeforeStop, expectedTargets] :
         std::vector<std::pair<int, size_t>>{{0, 0}, {5, 0}, {8, 0}, {10, 2}, {13, 5}}) {
        int asked = 0;
        const LinkTargetList list =
            collectLinkTargets(folder.path(), cipher, [&] { return asked++ < answersBeforeStop; });
        EXPECT_EQ(list.targets.size(), expectedTargets) << answersBeforeStop;
        // Nothing more is read once it said no.
        EXPECT_EQ(asked, answersBeforeStop + 1) << answersBeforeStop;
    }
}

} // namespace
} // namespace cl::test
