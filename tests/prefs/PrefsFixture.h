/*
 * Each test gets a fresh fixture: SetUp lays out the folders and files under a temporary home and
 * loads the settings and the password store, and open builds the preferences window once and
 * prepares it again on each call. The helpers find controls by object name and drive them with
 * real mouse and key events through QTest.
 */
#pragma once
// A temporary program folder with three collections of real cardlinker files, the settings loaded
// from it (the SMTP password protected by the enciphered-file secret store), a password store and
// the preferences window over them.

#include "collections/store/StoreFixture.h"
#include "core/FileSecretStore.h"
#include "core/SettingsStore.h"
#include "document/PasswordStore.h"
#include "prefs/PreferencesWindow.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cl::test {

class PrefsFixture : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the stores and the window that use paths
    // under it.
    TempDir home;
    DataFolders folders;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<PasswordStore> passwords;
    ScriptedDialogs dialogs;
    // Declared last, so it is destroyed first, before the settings, store and dialogs it was built
    // over.
    std::unique_ptr<TbrowserPrefsForm> window;

    void SetUp() override {
        folders.programFolder = home.path();
        folders.DataRoot = home / "Cardlinkers/";
        folders.CollectionsRoot = folders.DataRoot / "Collections/";
        folders.ChannelsRoot = folders.DataRoot / "Channels/";
        folders.SettingsFolder = home / "Settings/";
        folders.passwordsFolder = home / "Passwords/";
        folders.signatureFolder = home / "Signature/";
        // Only these three are created here; the collection folders come from the files below.
        for (const auto& f : {folders.SettingsFolder, folders.passwordsFolder, folders.signatureFolder})
            std::filesystem::create_directories(f);
        // Four 8 by 8 GIFs give Sport two cardlinkers, Sport/Football one and News one.
        for (const char* file : {"Sport/a.gif", "Sport/b.gif", "Sport/Football/c.gif", "News/d.gif"}) {
            std::filesystem::create_directories((folders.CollectionsRoot / file).parent_path());
            writeFile(folders.CollectionsRoot / file, makeGif(8, 8));
        }
        // Not a first run, unless a test removes the file.
        writeFile(folders.SettingsFolder / "Preferences.ini", "[Settings]\r\n");
        loadSettings();
        // The fixture's store covers both the collections and the channels roots, while the stores
        // the tests reload pass only the collections root.
        passwords = std::make_unique<PasswordStore>(
            testKeys(), folders.passwordsFolder, std::vector{folders.CollectionsRoot, folders.ChannelsRoot});
        // The result is not checked: the passwords folder was just created empty, so tests set a
        // master themselves.
        passwords->LoadMasterPassword();
    }

    void loadSettings() {
        // Every call builds a new store that reads from disk, with the secret store at the same
        // key file under home, so a value protected by one load can be read back by the next.
        store = std::make_unique<SettingsStore>(std::make_shared<FileSecretStore>(home / "secret-key"));
        store->LoadSettings(folders, QSize(1280, 1024));
    }
    Settings& settings() { return store->settings(); }
    void makeFirstRun() {
        std::filesystem::remove(folders.SettingsFolder / "Preferences.ini");
        loadSettings();
        ASSERT_TRUE(store->preferencesMissing());
    }

    // The window as the program makes it, prepared as when it shows, on `page`.
    TbrowserPrefsForm& open(const QString& page = {}, const QString& subPage = {}, int channel = -1) {
        // The window is built once per test, taking preferencesMissing at that moment; later calls
        // only prepare and show it again.
        if (!window) {
            window = std::make_unique<TbrowserPrefsForm>(
                PreferencesSetup{settings(), folders, *passwords, dialogs, store->preferencesMissing()});
            // Saving in the window writes through the fixture's store.
            window->hooks.saveAllSettings = [this] { return store->SaveAllSettings(); };
        }
        window->prepare(page, subPage, channel);
        window->show();
        return *window;
    }
    template <typename T> T* control(const QString& name) const {
        T* found = window->findChild<T*>(name);
        // A missing control is reported with its name, and nullptr is returned.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void clickOn(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        // Clicks at the button's center so the press lands on the button itself.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    void pressOk() { clickOn(window->okButton()); }
    void typeInto(QWidget* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    std::filesystem::path cardlinker(const char* name) const { return folders.CollectionsRoot / name; }
};

} // namespace cl::test
