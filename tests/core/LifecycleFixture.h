#pragma once
// A program folder with its settings loaded and a lifecycle over it, for tests of the windows that
// start-up and shutdown drive.

#include "core/CoreTestFolders.h"
#include "core/SecretStore.h"
#include "core/SettingsStore.h"
#include "core/startup/Lifecycle.h"
#include "core/state/AppState.h"

#include <gtest/gtest.h>

#include <memory>

namespace cl::test {

class LifecycleFixture : public ::testing::Test {
protected:
    ProgramFolderFixture fixture;
    DataFolders folders = fixture.resolve();
    SettingsStore store{MakeSecretStore(SecretStoreChoice::EncipheredFile, fixture.root / "secret-key")};
    TempFileTracker tempFiles;
    std::unique_ptr<Lifecycle> lifecycle;

    void SetUp() override {
        appState().reset();
        store.LoadSettings(folders, {1024, 768});
        lifecycle = std::make_unique<Lifecycle>(store, folders, tempFiles);
    }
    void TearDown() override { appState().reset(); }
};

} // namespace cl::test
