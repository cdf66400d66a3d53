/*
 * Tests IniFile against a file written by another program and against its own writes. Reads match
 * section and key names without regard to case, trim values and turn non-UTF-8 bytes into UTF-8.
 * Writes change only the affected line, keeping the file's byte-order mark, comment and mixed line
 * breaks. They also keep entries that another IniFile on the same path wrote in the meantime.
 * Refused writes, read-only files, symbolic links, sections whose names differ only in case and
 * prepared updates each get their own test.
 */
#include "base/IniFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace cl;
using namespace cl::test;

namespace {

// Another program's file: odd keys, comments, mixed line breaks, a byte-order mark, no final break.
const std::string kForeignFile = "\xEF\xBB\xBF; written by another program\r\n"
                                 "[Windows]\r\n"
                                 "Collections\\Sport\\ XCoordinate=120\r\n"
                                 "Collections\\Sport\\ YCoordinate = 80 \n"
                                 "  Spaced Key  =  spaced value  \r"
                                 "\r\n"
                                 "[Other]\r\n"
                                 "name=caf\xE9\r\n"
                                 "count=12x";

} // namespace

TEST(IniFile, ReadsClassicEntries) {
    TempDir dir;
    writeFile(dir / "a.ini", kForeignFile);
    const IniFile ini(dir / "a.ini");
    struct Case {
        std::string section, key;
        std::optional<std::string> expected;
    };
    // The comment line is looked up as a key to show that comment lines never become entries.
    const Case cases[] = {
        {"Windows", "Collections\\Sport\\ XCoordinate", "120"},
        {"WINDOWS", "collections\\sport\\ ycoordinate", "80"}, // names without regard to case, value trimmed
        {"Windows", "Spaced Key", "spaced value"},
        {"Other", "name", "caf\xC3\xA9"}, // Windows-1252 bytes come back as UTF-8
        {"Other", "missing", std::nullopt},
        {"Missing", "name", std::nullopt},
        {"Windows", "; written by another program", std::nullopt}, // a comment is no key
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.readInteger("Other", "count", 7), 7); // not a number: the default
    // The same trimmed value read as an integer gives 120.
    EXPECT_EQ(ini.readInteger("Windows", "Collections\\Sport\\ XCoordinate", 7), 120);
    EXPECT_EQ(ini.readString("Other", "absent", "fallback"), "fallback");
    // Sections come back in file order with the case they have in the file.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Windows", "Other"}));
    // The section is found case-insensitively, while keys come back as written, with the spaces
    // around Spaced Key trimmed.
    EXPECT_EQ(ini.keys("windows"),
              (std::vector<std::string>{"Collections\\Sport\\ XCoordinate",
                                        "Collections\\Sport\\ YCoordinate", "Spaced Key"}));
}

TEST(IniFile, AWriteChangesOnlyItsOwnLine) {
    struct Case {
        std::string name;
        std::function<bool(IniFile&)> write;
        std::string expected;
    };
    // Expected bytes for each edit. A replaced line takes the caller's key case, loses the spacing
    // around '=' and keeps its own \n break. A new key goes after the section's last entry and
    // before its blank separator, ending in \r\n. Without a final break, \r\n is put before the
    // new line and none after it. A new section follows a blank line. Erasing a section removes
    // its header, entries and trailing blank line.
    const Case cases[] = {
        {"replace in place",
         [](IniFile& ini) { return ini.writeString("windows", "COLLECTIONS\\SPORT\\ YCOORDINATE", "90"); },
         "\xEF\xBB\xBF; written by another program\r\n[Windows]\r\nCollections\\Sport\\ XCoordinate=120\r\n"
         "COLLECTIONS\\SPORT\\ YCOORDINATE=90\n  Spaced Key  =  spaced value  "
         "\r\r\n[Other]\r\nname=caf\xE9\r\n"
         "count=12x"},
        {"append before the blank separator",
         [](IniFile& ini) { return ini.writeInteger("Windows", "Collections\\Games\\ Height", 346); },
         "\xEF\xBB\xBF; written by another program\r\n[Windows]\r\nCollections\\Sport\\ XCoordinate=120\r\n"
         "Collections\\Sport\\ YCoordinate = 80 \n  Spaced Key  =  spaced value  \r"
         "Collections\\Games\\ Height=346\r\n\r\n[Other]\r\nname=caf\xE9\r\ncount=12x"},
        {"append to the last section of a file without a final break",
         [](IniFile& ini) { return ini.writeString("Other", "new", "v"); }, kForeignFile + "\r\nnew=v"},
        {"new section at the end",
         [](IniFile& ini) { return ini.writeString("Open", "Preview 0", "/data/Sport/"); },
         kForeignFile + "\r\n\r\n[Open]\r\nPreview 0=/data/Sport/"},
        {"erase a key", [](IniFile& ini) { return ini.eraseKey("Other", "NAME"); },
         "\xEF\xBB\xBF; written by another program\r\n[Windows]\r\nCollections\\Sport\\ XCoordinate=120\r\n"
         "Collections\\Sport\\ YCoordinate = 80 \n  Spaced Key  =  spaced value  \r\r\n[Other]\r\ncount=12x"},
        {"erase a section", [](IniFile& ini) { return ini.eraseSection("windows"); },
         "\xEF\xBB\xBF; written by another program\r\n[Other]\r\nname=caf\xE9\r\ncount=12x"},
    };
    // Each case starts from a fresh copy of the foreign file, so edits never add up across cases.
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir / "a.ini", kForeignFile);
        IniFile ini(dir / "a.ini");
        EXPECT_TRUE(c.write(ini)) << c.name;
        EXPECT_EQ(readFile(dir / "a.ini"), c.expected) << c.name;
    }
}

TEST(IniFile, ANewFileGetsItsSectionAndLine) {
    TempDir dir;
    IniFile ini(dir / "new.ini");
    // The path does not exist yet.
    EXPECT_FALSE(ini.exists());
    ASSERT_TRUE(ini.writeString("Settings", "LogoOff", "No"));
    ASSERT_TRUE(ini.writeString("Settings", "previewMode", "Mixed"));
    // A file made from scratch ends every line with \r\n, including the last.
    EXPECT_EQ(readFile(dir / "new.ini"), "[Settings]\r\nLogoOff=No\r\npreviewMode=Mixed\r\n");
}

TEST(IniFile, AReadOnlyFileSilentlyKeepsItsValues) {
    TempDir dir;
    writeFile(dir / "a.ini", "[Settings]\nautoShowInterval=7\n");
    // Only read bits are left on the file.
    std::filesystem::permissions(dir / "a.ini",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    IniFile ini(dir / "a.ini");
    // Both the single write and the batched update are refused. The later read still gives 7, so
    // the refused value does not stay in memory.
    EXPECT_FALSE(ini.writeInteger("Settings", "autoShowInterval", 30));
    EXPECT_FALSE(ini.update([](IniFile& f) { f.writeString("Settings", "other", "x"); }));
    EXPECT_EQ(ini.readInteger("Settings", "autoShowInterval", 0), 7); // the memory copy follows the disk
    EXPECT_EQ(readFile(dir / "a.ini"), "[Settings]\nautoShowInterval=7\n");
}

TEST(IniFile, RefusesWhatWouldNotStayOneEntry) {
    struct Case {
        std::string key, value;
    };
    // Each pair would break the line format. A break in the value would start a new line, and '='
    // in the key would move the split point. A key shaped like a section header, a comment or only
    // spaces would not read back as this key.
    const Case cases[] = {
        {"key", "two\nlines"}, {"key", "carriage\rreturn"}, {"a=b", "v"},
        {"[Section]", "v"},    {";comment", "v"},           {"  ", "v"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir / "a.ini", "[S]\nkey=old\n");
        IniFile ini(dir / "a.ini");
        EXPECT_FALSE(ini.writeString("S", c.key, c.value)) << c.key << "=" << c.value;
        // A refused write leaves the file byte for byte as it was.
        EXPECT_EQ(readFile(dir / "a.ini"), "[S]\nkey=old\n") << c.key << "=" << c.value;
    }
}

TEST(IniFile, WritesKeepWhatOthersWroteMeanwhile) {
    TempDir dir;
    // Two separate objects on one path that does not exist yet.
    IniFile first(dir / "a.ini");
    IniFile second(dir / "a.ini");
    ASSERT_TRUE(first.writeString("Reg", "Status", "On"));
    ASSERT_TRUE(second.writeString("Reg", "InstallerPath", "-"));
    // The update batches two writes. They must land on top of what second wrote, so InstallerPath
    // survives beside first's own changes.
    ASSERT_TRUE(first.update([](IniFile& ini) {
        ini.writeString("Reg", "Status", "Off");
        ini.writeString("Reg", "Installer", "Off");
    }));
    // A fresh reader checks what actually reached the disk.
    const IniFile reader(dir / "a.ini");
    EXPECT_EQ(reader.value("Reg", "Status"), "Off");
    EXPECT_EQ(reader.value("Reg", "InstallerPath"), "-");
    EXPECT_EQ(reader.value("Reg", "Installer"), "Off");
}

TEST(IniFile, AWriteThroughASymbolicLinkKeepsTheLink) {
    TempDir dir;
    writeFile(dir / "real.ini", "[S]\nk=1\n");
    std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
    IniFile ini(dir / "link.ini");
    // The write reaches the link's target, and the link itself must still be a link afterwards,
    // not a regular file.
    ASSERT_TRUE(ini.writeString("S", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(readFile(dir / "real.ini"), "[S]\nk=2\n");
}

TEST(IniFile, ASectionOfTheExactNameComesFirst) {
    TempDir dir;
    writeFile(
        dir / "p.ini",
        "[SITE.GIF]\r\nPassword=upper\r\n[site.gif]\r\nPassword=lower\r\n[Old.gif]\r\nPassword=old\r\n");
    // anyCase uses the default matching, and exactCase accepts only a section of the exact name.
    const IniFile anyCase(dir / "p.ini");
    const IniFile exactCase(dir / "p.ini", SectionCase::ExactOnly);
    struct Case {
        const char* section;
        std::optional<std::string> anyCase, exactCase;
    };
    // Site.gif has no exact match, so any-case matching takes the first section in file order,
    // SITE.GIF. The name old.gif differs from Old.gif only in case, so exact-only matching finds
    // nothing.
    const Case cases[] = {
        {"SITE.GIF", "upper", "upper"},
        {"site.gif", "lower", "lower"},
        {"Site.gif", "upper", std::nullopt}, // no exact name: the first in another case, if allowed
        {"old.gif", "old", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(anyCase.value(c.section, "Password"), c.anyCase) << c.section;
        EXPECT_EQ(exactCase.value(c.section, "Password"), c.exactCase) << c.section;
    }

    // With ExactOnly, the write to old.gif leaves Old.gif alone and appends a new [old.gif]
    // section after a blank line. Erasing site.gif removes only the lowercase section.
    IniFile ini(dir / "p.ini", SectionCase::ExactOnly);
    ASSERT_TRUE(ini.writeString("old.gif", "Password", "new"));
    ASSERT_TRUE(ini.eraseSection("site.gif"));
    EXPECT_EQ(
        readFile(dir / "p.ini"),
        "[SITE.GIF]\r\nPassword=upper\r\n[Old.gif]\r\nPassword=old\r\n\r\n[old.gif]\r\nPassword=new\r\n");
}

TEST(IniFile, APreparedUpdateWaitsBesideTheFile) {
    TempDir dir;
    writeFile(dir / "p.ini", "[a]\r\nk=1\r\n");
    IniFile ini(dir / "p.ini");
    // The callback's writes build the replacement, and the disk keeps the old text until commit.
    auto prepared = ini.prepareUpdate([](IniFile& f) {
        f.writeString("a", "k", "2");
        f.writeString("b", "k", "3");
    });
    ASSERT_TRUE(prepared);
    EXPECT_EQ(readFile(dir / "p.ini"), "[a]\r\nk=1\r\n");
    ASSERT_TRUE(prepared->commit());
    // k in section a is replaced, and section b is appended after a blank line.
    EXPECT_EQ(readFile(dir / "p.ini"), "[a]\r\nk=2\r\n\r\n[b]\r\nk=3\r\n");

    // A refused write prepares nothing and leaves the memory copy as the file is.
    EXPECT_FALSE(ini.prepareUpdate([](IniFile& f) {
        f.writeString("a", "k", "4");
        // 'c]' as a section name is refused, which fails the whole update although the first write
        // was valid.
        f.writeString("c]", "k", "5");
    }));
    // The earlier write of 4 is undone in memory, so the value is still 2.
    EXPECT_EQ(ini.value("a", "k"), "2");
    // Only p.ini is in the folder; the failed preparation left no temporary file.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);
}
