#include "core/FileSecretStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;
namespace fs = std::filesystem;

TEST(FileSecretStore, ProtectedTextsRevealTheirSecretOnly) {
    TempDir dir;
    FileSecretStore store(dir / "cardlinker" / "secret-key");
    const std::string secrets[] = {"", "hunter2", "p\xC3\xA4ss w\xC3\xB6rd", std::string(300, 'x')};
    for (const std::string& secret : secrets) {
        const auto stored = store.protect("passwordSMTP", secret);
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(SecretStore::isProtected(*stored));
        if (!secret.empty()) {
            EXPECT_EQ(stored->find(secret), std::string::npos);
        }
        EXPECT_EQ(store.reveal("passwordSMTP", *stored), secret);
        EXPECT_EQ(store.reveal("otherKey", *stored), std::nullopt); // bound to its key name
        EXPECT_NE(store.protect("passwordSMTP", secret), stored);   // a fresh nonce each time
        std::string tampered = *stored;
        char& middle = tampered[tampered.size() / 2];
        middle = middle == 'A' ? 'B' : 'A';
        EXPECT_EQ(store.reveal("passwordSMTP", tampered), std::nullopt);
    }
    EXPECT_EQ(store.reveal("passwordSMTP", "hunter2"), std::nullopt); // a clear value is no protected text
}

TEST(FileSecretStore, TheKeyFileIsTheUsersAlone) {
    TempDir dir;
    const fs::path keyFile = dir / "cardlinker" / "secret-key";
    const auto stored = FileSecretStore(keyFile).protect("passwordSMTP", "secret");
    ASSERT_TRUE(stored);
    EXPECT_EQ(fs::status(keyFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(keyFile.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    // A key file that others could read is narrowed before use; the key itself stays.
    fs::permissions(keyFile, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    EXPECT_EQ(FileSecretStore(keyFile).reveal("passwordSMTP", *stored), "secret");
    EXPECT_EQ(fs::status(keyFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Another key file cannot read it.
    EXPECT_EQ(FileSecretStore(dir / "other-key").reveal("passwordSMTP", *stored), std::nullopt);
    // A link in place of the key file is not followed.
    fs::create_symlink(keyFile, dir / "linked-key");
    EXPECT_EQ(FileSecretStore(dir / "linked-key").reveal("passwordSMTP", *stored), std::nullopt);
}

TEST(SecretStore, TheEncipheredFileCanBeChosen) {
    TempDir dir;
    const auto store = MakeSecretStore(SecretStoreChoice::EncipheredFile, dir / "key");
    ASSERT_NE(dynamic_cast<FileSecretStore*>(store.get()), nullptr);
}
