/*
 * Preferences are saved to and loaded from real files in a temporary folder that belongs to one
 * test. Most tests put a chosen set of files there, open a store on the folder, and then check
 * both the values it returns and what is left on disk: the main file, its backup, temporary files
 * and files moved aside. Opening a second store on the same folder shows what was really saved.
 * The retry tests pass in their own clock, and the failure tests bring about real file system
 * errors by renaming the folder or limiting the file size.
 */
#include "platform/prefs/FilePreferences.h"
#include "support/WorldFixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <fstream>
#include <sstream>

namespace wl {
namespace {

namespace fs = std::filesystem;
using test::WorldFixture;

class FilePreferencesTest : public WorldFixture {
protected:
    FilePreferencesTest() {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files. Process ids are reused, so whatever an earlier run left under the same
        // name is removed first. The folder is not created here: a test that needs files calls
        // Write, and others leave it to the store.
        folder = fs::temp_directory_path() / ("wrecklot-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    ~FilePreferencesTest() override { fs::remove_all(folder); }

    fs::path Main() const { return folder / "prefs.json"; }
    fs::path Backup() const { return folder / "prefs.json.bak"; }
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before a store opens it.
        std::ofstream(path) << text;
    }
    std::string Read(const fs::path& path) {
        std::stringstream text;
        // A missing file gives an empty string instead of an error, so a search in the result
        // simply finds nothing.
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    std::vector<fs::path> Matching(std::string_view part) const {
        std::vector<fs::path> found;
        // The iterator throws if the folder does not exist, so this is called once a store or
        // Write has made it. Comparing just the file name keeps the folder's own path from
        // matching.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }
    // A file moved aside is recognised by ".broken-" in its new name.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".broken-") != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }

    fs::path folder;
};

TEST_F(FilePreferencesTest, ValuesSurviveAReopen) {
    {
        // The first store is gone before the second opens, so the values read below can have come
        // from disk alone.
        FilePreferences prefs(folder);
        prefs.SetInt("cash", 1234);
        prefs.SetString("Wrecklot.dat", "{\"lastLevel\":3}");
        EXPECT_TRUE(prefs.dirty());
        prefs.Flush();
        EXPECT_FALSE(prefs.dirty());
    }
    FilePreferences again(folder);
    EXPECT_EQ(again.GetInt("cash"), 1234);
    EXPECT_EQ(again.GetString("Wrecklot.dat"), "{\"lastLevel\":3}");
    EXPECT_EQ(again.GetInt("level", 7), 7);
    EXPECT_EQ(again.GetInt("Wrecklot.dat", -1), -1) << "a string read as an integer gives the default";
    EXPECT_FALSE(again.HasKey("level"));
}

TEST_F(FilePreferencesTest, TheWorldFlushesAtTheEndOfADirtyFrameAndOnFocusLoss) {
    WorldSettings settings;
    settings.preferences = std::make_unique<FilePreferences>(folder);
    ResetWorld(std::move(settings));
    world().preferences().SetInt("cash", 5);
    EXPECT_FALSE(fs::exists(Main()));
    RunFrames(1);
    EXPECT_NE(Read(Main()).find("\"cash\": 5"), std::string::npos);
    world().preferences().SetInt("cash", 6);
    // No frame runs between the change and this call, so losing focus has to save by itself.
    world().SetFocus(false);
    EXPECT_NE(Read(Main()).find("\"cash\": 6"), std::string::npos);
    EXPECT_NE(Read(Backup()).find("\"cash\": 5"), std::string::npos) << "the last good file is kept";
}

TEST_F(FilePreferencesTest, ACorruptFileIsMovedAsideAndTheBackupTakesOver) {
    Write(Main(), "{\"cash\": 9");  // cut short, as by a crash mid-write on a careless writer
    Write(Backup(), "{\"cash\": 8, \"level\": 2}");
    FilePreferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("cash"), 8);
    EXPECT_EQ(prefs.GetInt("level"), 2);
    // Exactly one file is set aside: the backup was readable and must stay where it is.
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(Read(Aside()[0]), "{\"cash\": 9") << "moved, never deleted or rewritten";
    EXPECT_TRUE(Logged("moved aside", LogLevel::Error));
    prefs.Flush();
    EXPECT_EQ(FilePreferences(folder).GetInt("cash"), 8);
}

TEST_F(FilePreferencesTest, WithNoGoodCopyItStartsFromDefaultsAndKeepsBothBadFiles) {
    // This is valid JSON, but its top level is an array and not an object, so it counts as bad
    // just like the plain text in the backup.
    Write(Main(), "[1, 2, 3]");
    Write(Backup(), "not json");
    FilePreferences prefs(folder);
    EXPECT_FALSE(prefs.HasKey("cash"));
    EXPECT_EQ(Aside().size(), 2u);
}

TEST_F(FilePreferencesTest, MembersOfOtherTypesAreKeptWhenTheFileIsWrittenAgain) {
    Write(Main(), "{\"cash\": 3, \"volume\": 0.5, \"huge\": 99999999999}");
    FilePreferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("huge", -1), -1) << "beyond 32 bits is not an integer of ours";
    prefs.SetInt("cash", 4);
    prefs.Flush();
    const std::string text = Read(Main());
    EXPECT_NE(text.find("\"volume\": 0.5"), std::string::npos);
    // The number that GetInt refused is still written back: an unreadable type hides a member from
    // the caller but does not drop it from the file.
    EXPECT_NE(text.find("99999999999"), std::string::npos);
    EXPECT_NE(text.find("\"cash\": 4"), std::string::npos);
}

// Builds empty arrays nested to the given depth, so Nested(2) is "[[]]". An object around them
// adds one more level, which is why the tests on either side of the bound pass kMaxDepth and
// kMaxDepth - 1.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST_F(FilePreferencesTest, AFileThatCannotBeOursIsMovedAsideIntactAndTheBackupTakesOver) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text is well-formed JSON, so what turns it away must be its depth, size or number range
    // and not a syntax error. The padded case has a value of kMaxFileBytes characters, and the
    // keys and braces around it push the file over the bound.
    const Case cases[] = {
        // Parsed naively, each of these crashed (stack overflow) or stalled the start.
        {"nested far too deep", "{\"cash\": 1, \"deep\": " + Nested(100000) + "}"},
        {"nested one level too deep", "{\"deep\": " + Nested(FilePreferences::kMaxDepth) + "}"},
        {"larger than any file of ours",
         "{\"cash\": 1, \"pad\": \"" + std::string(FilePreferences::kMaxFileBytes, 'x') + "\"}"},
        {"a number beyond a double", "{\"cash\": 1, \"far\": 1e400}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files set aside by the previous case would otherwise be counted in this one.
        fs::remove_all(folder);
        Write(Main(), c.text);
        Write(Backup(), "{\"cash\": 8}");
        FilePreferences prefs(folder);
        EXPECT_EQ(prefs.GetInt("cash"), 8);
        ASSERT_EQ(Aside().size(), 1u);
        EXPECT_EQ(Read(Aside()[0]), c.text);
    }
}

TEST_F(FilePreferencesTest, NestingUpToTheBoundIsKeptAsItIs) {
    const std::string deep = Nested(FilePreferences::kMaxDepth - 1);  // inside the top-level object
    Write(Main(), "{\"cash\": 1, \"deep\": " + deep + "}");
    FilePreferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("cash"), 1);
    EXPECT_TRUE(Aside().empty());
    prefs.SetInt("cash", 2);
    prefs.Flush();
    // Finding the brackets as one unbroken run shows that the nested value was not laid out anew
    // when saved.
    EXPECT_NE(Read(Main()).find(deep), std::string::npos);
}

TEST_F(FilePreferencesTest, IntegersOutsideThe32BitRangeNeverWrapIntoIt) {
    Write(Main(),
          "{\"a\": 18446744073709551615, \"b\": -9223372036854775808, \"c\": 2147483648, \"d\": -2147483648, \"e\": "
          "2147483647}");
    // Cut down to 32 bits, b would be 0 and c would be -2147483648, so getting the default 7 shows
    // that neither was wrapped. The last two, d and e, are the limits themselves and must still be
    // read.
    FilePreferences prefs(folder);
    EXPECT_EQ(prefs.GetInt("a", 7), 7) << "read as signed it would be -1";
    EXPECT_EQ(prefs.GetInt("b", 7), 7);
    EXPECT_EQ(prefs.GetInt("c", 7), 7);
    EXPECT_EQ(prefs.GetInt("d", 7), -2147483648);
    EXPECT_EQ(prefs.GetInt("e", 7), 2147483647);
    prefs.SetInt("cash", 1);
    prefs.Flush();
    const std::string text = Read(Main());
    // All twenty digits must survive the save. A double could not hold this value exactly, so it
    // may not pass through one.
    EXPECT_NE(text.find("\"a\": 18446744073709551615"), std::string::npos) << text;
    EXPECT_NE(text.find("\"b\": -9223372036854775808"), std::string::npos) << text;
}

TEST_F(FilePreferencesTest, TheMainFileIsNeverMissingAndTheOldOneBecomesTheBackup) {
    FilePreferences prefs(folder);
    for (int cash = 1; cash <= 3; ++cash) {
        prefs.SetInt("cash", cash);
        prefs.Flush();
        EXPECT_NE(Read(Main()).find(fmt::format("\"cash\": {}", cash)), std::string::npos);
        // The first save has no earlier file that could become the backup.
        if (cash > 1) {
            EXPECT_NE(Read(Backup()).find(fmt::format("\"cash\": {}", cash - 1)), std::string::npos);
        }
    }
    EXPECT_TRUE(Matching(".tmp").empty()) << "no temporary file is left behind";
}

TEST_F(FilePreferencesTest, ASaveStoppedBeforeItsRenameIsFinishedAtTheNextStart) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, text
        int cash;
        size_t aside = 0;  // files moved aside
    };
    // A complete temporary file holds the newer save and wins over both the main file and the
    // backup. One that is cut short is dropped and the main file stands, and a leftover temporary
    // name of the backup is not taken for a save of the main file. The damaged main file is the
    // one case that expects a file moved aside.
    const Case cases[] = {
        {"killed between writing the temporary file and its rename",
         {{"prefs.json", "{\"cash\": 1}"},
          {"prefs.json.bak", "{\"cash\": 0}"},
          {"prefs.json.tmp-77-3", "{\"cash\": 2}"}},
         2},
        {"killed between the two renames of the old way of saving",
         {{"prefs.json.bak", "{\"cash\": 1}"}, {"prefs.json.tmp", "{\"cash\": 2}"}},
         2},
        {"killed while writing the temporary file",
         {{"prefs.json", "{\"cash\": 1}"}, {"prefs.json.tmp-77-3", "{\"cash\": 2, \"lev"}},
         1},
        {"killed before the rename, over a main file damaged since",
         {{"prefs.json", "{\"cash\": 1"}, {"prefs.json.tmp-77-3", "{\"cash\": 2}"}},
         2,
         1},
        {"killed while linking the backup",
         {{"prefs.json", "{\"cash\": 1}"}, {"prefs.json.bak.tmp-77-2", "{\"cash\": 0}"}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        for (const auto& [name, text] : c.files) Write(folder / name, text);
        {
            FilePreferences prefs(folder);
            EXPECT_EQ(prefs.GetInt("cash"), c.cash);
        }
        // The test has neither set nor flushed anything, so the store itself must have put the
        // recovered value into the main file.
        EXPECT_NE(Read(Main()).find(fmt::format("\"cash\": {}", c.cash)), std::string::npos);
        EXPECT_TRUE(Matching(".tmp").empty());
        // This stops the test on a wrong count, because the first entry is indexed next.
        ASSERT_EQ(Aside().size(), c.aside);
        if (c.aside) {
            EXPECT_EQ(Read(Aside()[0]), "{\"cash\": 1") << "the damaged file is kept as it was";
        }
        EXPECT_EQ(FilePreferences(folder).GetInt("cash"), c.cash);
    }
}

TEST_F(FilePreferencesTest, ASaveKilledJustBeforeItsRenameLeavesNothingBehindOnceFinished) {
    // The backup was already linked to the main file when the kill came, so both are one file.
    Write(Main(), "{\"cash\": 1}");
    // POSIX rename does nothing when both names already refer to the same file, so a temporary
    // link to the main file renamed over this backup would stay in the folder. The search for
    // ".tmp" names below would find it.
    fs::create_hard_link(Main(), Backup());
    Write(folder / "prefs.json.tmp-77-4", "{\"cash\": 2}");
    EXPECT_EQ(FilePreferences(folder).GetInt("cash"), 2);
    EXPECT_TRUE(Matching(".tmp").empty());
    // The backup still shows 1 although it shared a file with the main one, so the new text
    // replaced the main name and was not written into the shared file.
    EXPECT_NE(Read(Backup()).find("\"cash\": 1"), std::string::npos);
}

TEST_F(FilePreferencesTest, LinksInTheDataFolderAreNeverFollowed) {
    // This folder lies beside the fixture's own, so the fixture does not remove it and the test
    // does so itself.
    const fs::path outside = folder.string() + "-outside";
    fs::remove_all(outside);
    Write(outside / "victim", "{\"cash\": 666}");
    Write(Main(), "{\"cash\": 1}");
    // A planted temporary file name, and a main file that points outside.
    fs::create_symlink(outside / "victim", folder / "prefs.json.tmp");
    {
        FilePreferences prefs(folder);
        EXPECT_EQ(prefs.GetInt("cash"), 1);
        prefs.SetInt("cash", 2);
        prefs.Flush();
    }
    EXPECT_EQ(Read(outside / "victim"), "{\"cash\": 666}");
    fs::remove(Main());
    fs::create_symlink(outside / "victim", Main());
    {
        FilePreferences prefs(folder);
        // The save above put 2 in the main file, since removed, and left the older 1 as the
        // backup. Reading 666 would mean that the link had been followed.
        EXPECT_EQ(prefs.GetInt("cash"), 1) << "the link is refused and the backup takes over";
        EXPECT_EQ(Aside().size(), 1u);
        prefs.SetInt("cash", 3);
    }
    EXPECT_EQ(Read(outside / "victim"), "{\"cash\": 666}");
    EXPECT_FALSE(fs::is_symlink(Main()));
    fs::remove_all(outside);
}

TEST_F(FilePreferencesTest, AMainFileThatIsNoRegularFileDoesNotStallTheStart) {
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo(Main().c_str(), 0644), 0);
    FilePreferences prefs(folder);  // opening a FIFO for reading would wait for a writer forever
    EXPECT_FALSE(prefs.HasKey("cash"));
    // Only the count is checked, as reading the moved FIFO would block too.
    EXPECT_EQ(Aside().size(), 1u);
}

TEST_F(FilePreferencesTest, AFailingSaveIsRetriedWithAPauseAndLoggedOnce) {
    auto now = std::chrono::steady_clock::time_point{};
    // The store reads the time through this reference, so the test moves its clock by changing a
    // variable and never sleeps.
    FilePreferences prefs(folder, [&now] { return now; });
    prefs.SetInt("cash", 1);
    // This first save succeeds, so the folder holds a good file before it is moved away.
    prefs.Flush();
    const fs::path away = folder.string() + "-away";
    fs::remove_all(away);
    fs::rename(folder, away);  // the folder is gone: as unwritable as a read-only one, even for root
    prefs.SetInt("cash", 2);
    int errors = 0;
    auto countErrors = [&] {
        errors = 0;
        for (const test::LogLine& line : logLines())
            errors += line.level == LogLevel::Error && line.text.find("saving") != std::string::npos;
    };
    // 2000 frames of 16 ms make 32 s, long enough for several failed attempts, while Flush is
    // called on every frame.
    for (int frame = 0; frame < 2000; ++frame) {
        prefs.Flush();
        now += std::chrono::milliseconds(16);
    }
    countErrors();
    EXPECT_EQ(errors, 1) << "one line per kind of failure, not one per frame";
    EXPECT_TRUE(prefs.dirty());
    fs::rename(away, folder);
    // Moving the clock on by kLastRetry is enough to make the next attempt due, so a single Flush
    // must save.
    now += FilePreferences::kLastRetry;
    prefs.Flush();
    EXPECT_FALSE(prefs.dirty());
    EXPECT_TRUE(Logged("again after"));
    EXPECT_EQ(FilePreferences(folder).GetInt("cash"), 2);
}

TEST_F(FilePreferencesTest, TheRetriesWaitLongerAndLonger) {
    using std::chrono::milliseconds;
    auto now = std::chrono::steady_clock::time_point{};
    FilePreferences prefs(folder, [&now] { return now; });
    const fs::path away = folder.string() + "-away";
    fs::remove_all(away);
    // Nothing has been saved yet, so this relies on the constructor having made the folder; the
    // rename would throw without it.
    fs::rename(folder, away);
    prefs.SetInt("cash", 1);
    // Attempts at 0, 0.5, 1.5, 3.5, 7.5 and 15.5 s; the folder is back from 10 s on.
    milliseconds savedAt{-1};
    // Each pause is twice the last, and every due time is a multiple of the 10 ms step, so an
    // attempt can fall exactly on it. The folder returns after the try at 7.5 s has failed, so the
    // save has to wait for the one at 15.5 s. If none succeeds, savedAt stays at -1.
    for (milliseconds t{0}; t < milliseconds(20000) && prefs.dirty(); t += milliseconds(10)) {
        now = std::chrono::steady_clock::time_point{} + t;
        if (t == milliseconds(10000)) fs::rename(away, folder);
        prefs.Flush();
        if (!prefs.dirty()) savedAt = t;
    }
    EXPECT_EQ(savedAt, milliseconds(15500));
}

TEST_F(FilePreferencesTest, AFullDiskLeavesNoPartialFileAndTheLastGoodOneIntact) {
    {
        FilePreferences prefs(folder);
        prefs.SetInt("cash", 1);
        prefs.Flush();
    }
    const std::string good = Read(Main());
    // A file size limit fails the write part way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered, because a process may raise that again without special
    // rights. With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
    // process.
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        FilePreferences prefs(folder);
        // 10000 characters exceed the 4096 byte limit, so the write starts and then fails.
        prefs.SetString("Wrecklot.dat", std::string(10000, 'x'));
        prefs.Flush();
        EXPECT_TRUE(prefs.dirty());
        EXPECT_TRUE(Logged("saving", LogLevel::Error));
        EXPECT_TRUE(Matching(".tmp").empty()) << "the partial temporary file is removed";
        EXPECT_EQ(Read(Main()), good);
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Checked again once the store is gone. The limit is lifted only after that, so a save tried
    // while closing would have failed as well.
    EXPECT_EQ(Read(Main()), good);
}

TEST_F(FilePreferencesTest, TheStoreRefusesToWriteAFileItCouldNotReadBack) {
    Write(Main(), "{\"cash\": 1}");
    FilePreferences prefs(folder);
    prefs.SetString("huge", std::string(FilePreferences::kMaxFileBytes, 'x'));
    prefs.Flush();
    EXPECT_TRUE(Logged("more than", LogLevel::Error));
    // The old file is unchanged to the byte, so the refusal came before anything replaced it.
    EXPECT_EQ(Read(Main()), "{\"cash\": 1}");
}

}  // namespace
}  // namespace wl
