/*
 * Checks that a Registry made by inSettingsFolder and one opened directly on Registry.ini share
 * the same file, so each sees the other's writes at once. It covers the keep-if-present rule of
 * writeStringIfAbsent, lookup under another letter case of the key path, a single section per key
 * path, deletion, and a rejected key.
 */
#include "core/Registry.h"
#include "base/IniFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

TEST(Registry, KeepsStringValuesPerKeyPath) {
    TempDir dir;
    Registry program = Registry::inSettingsFolder(dir.path());
    Registry installer(dir / "Registry.ini"); // another program sharing the file
    EXPECT_EQ(program.readString(kInstallerRegistryKey, kStatusValue), std::nullopt);

    // The value is absent, so Off is written; the installer's write on the next line then replaces
    // it with On.
    EXPECT_TRUE(program.writeStringIfAbsent(kInstallerRegistryKey, kInstallerValue, "Off"));
    EXPECT_TRUE(installer.writeString(kInstallerRegistryKey, kInstallerValue, "On"));
    // This returns true although nothing is written, and the first case below still reads On, so
    // the program re-reads the shared file instead of trusting its own earlier write.
    EXPECT_TRUE(program.writeStringIfAbsent(kInstallerRegistryKey, kInstallerValue, "Off")); // present: kept
    EXPECT_TRUE(program.writeString(kInstallerRegistryKey, kInstallPathValue, "/srv/cl/Cardlinkers/"));
    EXPECT_TRUE(program.writeString(kInstallerRegistryKey, kStatusValue, "On"));
    EXPECT_TRUE(installer.writeString(kInstallerRegistryKey, kInstallerPathValue, "/srv/pkg/"));

    struct Case {
        std::string_view key, name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {kInstallerRegistryKey, kInstallerValue, "On"},
        {kInstallerRegistryKey, kInstallPathValue, "/srv/cl/Cardlinkers/"},
        {"hkey_local_machine\\software\\bramblewick\\cardlinker", "status", "On"},
        {kInstallerRegistryKey, kInstallerPathValue, "/srv/pkg/"},
        {"HKEY_CURRENT_USER\\Software\\Bramblewick", kStatusValue, std::nullopt},
    };
    // The lower-case key path in the third case still finds the Status value, so key paths match
    // regardless of letter case; a key path never written reads nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(program.readString(c.key, c.name), c.expected) << c.key << " " << c.name;
    EXPECT_EQ(IniFile(dir / "Registry.ini").sections(),
              std::vector<std::string>{std::string(kInstallerRegistryKey)});

    EXPECT_TRUE(program.deleteValue(kInstallerRegistryKey, kInstallerPathValue));
    EXPECT_FALSE(installer.valueExists(kInstallerRegistryKey, kInstallerPathValue));
    // A ']' would end an ini section header early, so the write reports false.
    EXPECT_FALSE(program.writeString("Bad]Key", kStatusValue, "On"));
}
