/*
 * Tests the MP3 playlist and the data behind the Play MP3 menu. Each playlist entry is a text line
 * naming either an attachment row or a file on disk, and `parse` reads it back into an `Mp3Track`.
 * After `start`, each `takeNext` gives one track until the list ends. The loop, album and
 * stop-request flags decide whether playback ends or starts again from the top. `PlayMp3MenuItems`
 * turns an attachment index into captioned, checkable menu entries.
 */
#include "media/mp3/Mp3Playlist.h"
#include "media/mp3/Mp3MenuItems.h"

#include <gtest/gtest.h>

using namespace cl;

namespace {

// Builds one attachment entry per track, named "1.mp3" upward, with row i, so the expected names
// below follow the track order.
std::vector<std::string> album(int tracks) {
    std::vector<std::string> entries;
    for (int i = 0; i < tracks; ++i)
        entries.push_back(Mp3Playlist::attachmentEntry(std::to_string(i + 1) + ".mp3", i));
    return entries;
}

// The names of the tracks the list gives, until it ends or `most` have been taken.
std::vector<std::string> drain(Mp3Playlist& list, int most,
                               const std::function<void(int taken)>& meanwhile = {}) {
    // Stops either when the list gives no track or after `most` tracks, so a looping list cannot
    // keep the test running for ever.
    std::vector<std::string> taken;
    while (static_cast<int>(taken.size()) < most) {
        const auto track = list.takeNext();
        if (!track) break;
        taken.push_back(track->fileName);
        // Called after each track is recorded, so a callback that sees taken == n acts while the
        // n-th track is the one playing.
        if (meanwhile) meanwhile(static_cast<int>(taken.size()));
    }
    return taken;
}

} // namespace

TEST(Mp3Playlist, EntriesNameAnAttachmentRowOrAFileOnDisk) {
    // The entry is the file name and the row, each followed by " | " and padded with spaces; parse
    // reverses it exactly.
    EXPECT_EQ(Mp3Playlist::attachmentEntry("Night Train.mp3", 4), " Night Train.mp3 | 4 | ");
    const Mp3Track attachment = Mp3Playlist::parse(" Night Train.mp3 | 4 | ");
    EXPECT_EQ(attachment.fileName, "Night Train.mp3");
    EXPECT_EQ(attachment.row, 4u);
    EXPECT_FALSE(attachment.isDiskFile());

    // The non-ASCII name checks that a disk path keeps its characters when it is written into an
    // entry and parsed back.
    const Mp3Track disk = Mp3Playlist::parse(Mp3Playlist::diskFileEntry("/home/ann/Music/Ünïcode song.mp3"));
    EXPECT_TRUE(disk.isDiskFile());
    EXPECT_EQ(disk.diskFile, "/home/ann/Music/Ünïcode song.mp3");

    // Bars inside the path must not be taken for field separators, so the whole path comes back
    // unchanged.
    const std::filesystem::path barred = "/home/ann/a | b/|x|x| song.mp3";
    EXPECT_EQ(Mp3Playlist::parse(Mp3Playlist::diskFileEntry(barred)).diskFile, barred);
    // An entry with an empty name field gives no disk file.
    EXPECT_TRUE(Mp3Playlist::parse("  | 0 | ").diskFile.empty());

    // A row that is not a number, or is negative, leaves the row empty instead of becoming zero or
    // wrapping to a huge unsigned value.
    EXPECT_FALSE(Mp3Playlist::parse(" a.mp3 | x | ").row.has_value());
    EXPECT_FALSE(Mp3Playlist::parse(" a.mp3 | -1 | ").row.has_value());
}

TEST(Mp3Playlist, PlaysOnceThroughWithoutLoop) {
    Mp3Playlist list;
    list.start(album(3), "album.gif");
    list.setAlbum(true);
    // Without loop, a drain limit of 10 still yields only the three tracks, because takeNext
    // returns nothing after the last one.
    EXPECT_EQ(drain(list, 10), (std::vector<std::string>{"1.mp3", "2.mp3", "3.mp3"}));
    // Reaching the end also clears the album flag that was set before playing.
    EXPECT_FALSE(list.album());
}

TEST(Mp3Playlist, LoopStartsAgainFromTheTop) {
    Mp3Playlist list;
    list.start(album(3), "album.gif");
    list.setLoop(true);
    EXPECT_EQ(drain(list, 7),
              (std::vector<std::string>{"1.mp3", "2.mp3", "3.mp3", "1.mp3", "2.mp3", "3.mp3", "1.mp3"}));
}

// The outcome depends on when the loop is switched off relative to the wrap back to the top, so
// each case records how many tracks had been taken at that moment.
TEST(Mp3Playlist, SwitchingLoopOff) {
    struct Case {
        const char* what;
        int offAfterTaking; // loop switched off once this many tracks were taken
        std::vector<std::string> played;
    };
    const Case cases[] = {
        // While the last track plays the position has wrapped to the top: playback ends after it.
        {"during the last track", 3, {"1.mp3", "2.mp3", "3.mp3"}},
        // During the first track of the second round, the round is played to its end.
        {"during track 1 again", 4, {"1.mp3", "2.mp3", "3.mp3", "1.mp3", "2.mp3", "3.mp3"}},
    };
    for (const Case& c : cases) {
        Mp3Playlist list;
        list.start(album(3), "album.gif");
        list.setLoop(true);
        // The callback switches loop off right after the given number of takes, which is while
        // that track would be playing.
        const auto played = drain(list, 20, [&](int taken) {
            if (taken == c.offAfterTaking) list.setLoop(false);
        });
        EXPECT_EQ(played, c.played) << c.what;
        // In both cases the stop request has already been used up by the time the list ends.
        EXPECT_FALSE(list.stopRequested()) << c.what;
    }
}

TEST(Mp3Playlist, ATrackChosenAfterTheStopRequestStillPlays) {
    Mp3Playlist list;
    list.start(album(3), "album.gif");
    list.setLoop(true);
    drain(list, 3);
    list.setLoop(false);
    // With the position already wrapped, switching loop off leaves a pending stop request.
    ASSERT_TRUE(list.stopRequested());
    // Choosing a track afterwards overrides the request: playback goes on from row 1 to the end of
    // the list.
    list.jumpTo(1);
    EXPECT_EQ(drain(list, 5), (std::vector<std::string>{"2.mp3", "3.mp3"}));
}

TEST(Mp3Playlist, ALoopPastTheEndOfAShorterListReplaysItsLastEntry) {
    Mp3Playlist list;
    list.start(album(3), "album.gif");
    list.setLoop(true);
    // Position 5 lies past the last of the three entries.
    list.jumpTo(5);
    // The out-of-range position gives the last entry, 3.mp3, and the loop then goes on from the
    // top with 1.mp3.
    EXPECT_EQ(drain(list, 2), (std::vector<std::string>{"3.mp3", "1.mp3"}));
    Mp3Playlist empty;
    empty.setLoop(true);
    // An empty list gives no track even with loop on, so wrapping cannot spin without end.
    EXPECT_FALSE(empty.takeNext());
}

TEST(Mp3Menu, ItemsOfTheCardlinkersMp3Attachments) {
    AttachmentIndex index;
    // Only two of the four attachments are MP3s, and the extension match ignores case, as "01
    // Night Train.MP3" shows.
    for (const char* name : {"cover.jpg", "01 Night Train.MP3", "notes.txt", "02 Platform Nine.mp3"}) {
        AttachmentEntry e;
        e.name = name;
        e.size = "10";
        ASSERT_TRUE(index.addStored(e.line()));
    }
    using Kind = Mp3MenuItem::Kind;
    const auto items = PlayMp3MenuItems(index, QStringLiteral("02 Platform Nine.mp3"), true);
    // Two tracks give six items: Whole Album, a separator, one item per track, a separator, and
    // Loop.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].kind, Kind::WholeAlbum);
    EXPECT_EQ(items[0].caption, QStringLiteral("Play Whole Album"));
    EXPECT_EQ(items[1].kind, Kind::Separator);
    EXPECT_EQ(items[2].caption, QStringLiteral("01 Night Train.MP3"));
    EXPECT_FALSE(items[2].checked);
    // place counts only the MP3 attachments, so the tracks get 0 and 1 even though they sit at
    // rows 1 and 3 of the index.
    EXPECT_EQ(items[2].place, 0u);
    EXPECT_EQ(items[3].caption, QStringLiteral("02 Platform Nine.mp3"));
    EXPECT_TRUE(items[3].checked);
    // The item whose caption equals the name passed in is the only checked track.
    EXPECT_EQ(items[3].place, 1u);
    EXPECT_EQ(items[4].kind, Kind::Separator);
    EXPECT_EQ(items[5].kind, Kind::Loop);
    // The Loop item is checked because true was passed as the last argument.
    EXPECT_TRUE(items[5].checked);

    // An index without MP3 attachments gives no items at all, not even the Whole Album entry or
    // the separators.
    EXPECT_TRUE(PlayMp3MenuItems(AttachmentIndex{}, QStringLiteral("x"), false).empty());
}
