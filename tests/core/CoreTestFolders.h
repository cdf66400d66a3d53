/*
 * Gives each core test a throwaway root with a program folder holding Cardlinkers/Collections.
 * sources() points the home option, the XDG data and config homes and the system temp folder
 * inside that root, and resolve() runs ResolveFolders on them, recording a failure when resolution
 * does not succeed.
 */
#pragma once
// A program folder laid out for the core tests, with its folders resolved.

#include "core/DataFolders.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace cl::test {

struct ProgramFolderFixture {
    TempDir root;
    std::filesystem::path program = root / "program";

    ProgramFolderFixture() { std::filesystem::create_directories(program / "Cardlinkers" / "Collections"); }

    FolderSources sources() const {
        FolderSources s;
        s.homeOption = program.string();
        s.xdgDataHome = root / "data";
        s.xdgConfigHome = root / "config";
        s.systemTempFolder = root / "tmp";
        std::filesystem::create_directories(s.systemTempFolder);
        return s;
    }

    DataFolders resolve() const {
        const FolderResolution resolution = ResolveFolders(sources());
        EXPECT_TRUE(resolution.ok()) << resolution.error;
        return resolution.folders;
    }
};

} // namespace cl::test
