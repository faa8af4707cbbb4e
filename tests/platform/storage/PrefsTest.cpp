/*
 * Opens a preferences store through a World and checks its answers, its log lines and reports, and
 * the SQLite file it leaves. File-backed tests take a temporary folder, prepare what lies at a
 * path, then pass that path to `add_system<Prefs>`. Sets stay pending until the frame ends,
 * `save()` is called or the world goes, so the order of sets, ticks and file reads matters
 * throughout. Two case tables feed parameterised tests: files that are set aside for an empty
 * store, and paths that leave play in memory. The helpers read and change files through streams or
 * SQLite connections of their own, so they see what was written and not what is pending.
 */
#include "platform/storage/Prefs.hpp"

#include "platform/core/World.hpp"
#include "support/TempDir.hpp"

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::Prefs;
using engine::World;

namespace {

// A world whose log stays quiet on stderr; tests read its lines instead.
std::unique_ptr<World> quiet_world() {
    auto world = std::make_unique<World>();
    // Echo goes off before a test adds its store, so lines logged while the store opens are
    // already kept off stderr.
    world->log().set_echo(false);
    return world;
}

// A file that cannot be opened reads as an empty string, so a comparison with expected contents
// fails instead of throwing.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file when the function returns.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Keeps the nine permission bits and drops the file type. `info` starts zeroed, so a failed `stat`
// gives 0, which matches none of the modes the tests expect.
unsigned mode_of(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// SQLite's file change counter (header bytes 24..27, big-endian): bumped by every write transaction.
unsigned change_counter(const std::string& path) {
    const std::string bytes = read_bytes(path);
    // The counter ends at byte 27, so a shorter file, an empty one included, has none and counts
    // as 0.
    if (bytes.size() < 28)
        return 0;
    unsigned counter = 0;
    // The most significant byte comes first: bytes 0, 0, 1, 2 give 1 << 8 | 2 = 258. Without the
    // cast to unsigned char, a byte of 0x80 or more could be sign-extended and set all the higher
    // bits.
    for (int i = 24; i < 28; ++i)
        counter = counter << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return counter;
}

// Runs SQL on the file through a connection of its own, as another program would.
void run_sql(const std::string& path, const char* sql) {
    // Returns nothing because ASSERT_EQ needs a void function to leave. Opening creates a missing
    // file, which the foreign_database case relies on to make its database from nothing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    // `error` is still null when the SQL succeeded; `sqlite3_free` accepts that.
    sqlite3_free(error);
    sqlite3_close(db);
}

int count_rows(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr);
    // -1 stands for a query that could not run, for example because the table is missing, so that
    // it cannot pass for an empty table's 0.
    const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// A store as the game leaves it, holding `entries`.
void make_store(const std::string& path, const Prefs::Entries& entries) {
    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);
    for (const auto& [key, value] : entries)
        prefs.set_int(key, value);
    // Saved explicitly, so a failure shows here and not later as a puzzling result in the caller.
    // The world goes at the closing brace, which lets callers damage the file once this store is
    // finished with it.
    ASSERT_TRUE(prefs.save());
}

// The entries come back by value, since the world that read them ends with the call. Tests also
// use it while their own store is open, to compare what is committed with what that store still
// holds.
Prefs::Entries reopen(const std::string& path) {
    auto world = quiet_world();
    return world->add_system<Prefs>(path).entries();
}

} // namespace

TEST(Prefs, DefaultStoreLivesInMemory) {
    auto world = quiet_world();
    // Asking for the system without giving it a path is what selects the in-memory store.
    Prefs& prefs = world->system<Prefs>();
    EXPECT_FALSE(prefs.has_file());
    EXPECT_FALSE(prefs.has_key("lvlNum"));
    EXPECT_EQ(prefs.get_int("lvlNum", 1), 1);

    prefs.set_int("lvlNum", 4);
    prefs.set_int("partLvl", 2);
    world->tick();
    EXPECT_TRUE(prefs.has_key("lvlNum"));
    EXPECT_EQ(prefs.get_int("lvlNum", 1), 4);
    EXPECT_EQ(prefs.entries(), (Prefs::Entries{{"lvlNum", 4}, {"partLvl", 2}}));
    // A frame end with changes but no file to write them to is normal and must not log anything.
    EXPECT_TRUE(world->log().recent().empty());
}

TEST(Prefs, MissingFileIsAFreshStoreForItsOwnerOnly) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);
    EXPECT_TRUE(prefs.has_file());
    EXPECT_TRUE(prefs.entries().empty());
    // The file and its mode are there as soon as the store opens, before any value is set.
    EXPECT_EQ(mode_of(path), 0600u);
    EXPECT_TRUE(world->log().recent().empty());
}

TEST(Prefs, ValuesSurviveReopening) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    // Keys are data, never SQL: quotes, statement breaks and other scripts round-trip unchanged.
    const Prefs::Entries entries{{"lvlNum", 7},
                                 {"", 1},
                                 {"a'); DROP TABLE prefs; --", 2},
                                 {"ключ \"quoted\"", -1},
                                 {"min", INT_MIN},
                                 {"max", INT_MAX},
                                 {"zero", 0}};
    {
        auto world = quiet_world();
        Prefs& prefs = world->add_system<Prefs>(path);
        for (const auto& [key, value] : entries)
            prefs.set_int(key, value);
        world->tick();
        EXPECT_TRUE(world->log().recent().empty());
    }
    // Comparing whole maps catches a lost, altered or extra key as well as a wrong value. INT_MIN
    // and INT_MAX show that both ends of the int range make the trip.
    EXPECT_EQ(reopen(path), entries);
}

TEST(Prefs, SetsReachTheFileAtTheEndOfTheirFrame) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);
    prefs.set_int("a", 1);
    prefs.set_int("b", 2);
    // 0 and not -1: opening the store has already made the table, but no row is in it yet.
    EXPECT_EQ(count_rows(path), 0);
    EXPECT_EQ(prefs.get_int("a"), 1); // reads see the pending value at once
    // Read after the store has opened, so whatever opening wrote is not counted. Committing the
    // two sets separately would give `before + 2` below.
    const unsigned before = change_counter(path);

    world->tick();
    EXPECT_EQ(count_rows(path), 2);
    EXPECT_EQ(change_counter(path), before + 1); // both sets in one transaction
}

TEST(Prefs, FramesWithoutChangesWriteNothing) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    make_store(path, {{"lvlNum", 3}});
    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);
    // Read after reopening, so the writes of `make_store` and of opening itself stay out of the
    // comparison.
    const unsigned before = change_counter(path);

    for (int frame = 0; frame < 10; ++frame)
        world->tick();
    prefs.set_int("lvlNum", 3); // the value it already holds
    world->tick();
    // Writing 3 over 3 would leave the same rows, so the counter is what shows that no write
    // transaction took place.
    EXPECT_EQ(change_counter(path), before);
}

TEST(Prefs, QuitWritesWhatIsPending) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    {
        auto world = quiet_world();
        world->add_system<Prefs>(path).set_int("tutNum", 1); // no frame ends before the world goes
    }
    // Runs after the scope above has closed, so the value can have reached the file only through
    // the world's end.
    EXPECT_EQ(reopen(path), (Prefs::Entries{{"tutNum", 1}}));
}

TEST(Prefs, ExistingFileReadableByOthersIsNarrowed) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    make_store(path, {{"lvlNum", 2}});
    ::chmod(path.c_str(), 0644);

    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);
    EXPECT_EQ(prefs.get_int("lvlNum"), 2);
    EXPECT_EQ(mode_of(path), 0600u);
    // Narrowing the mode is worth one line that names the file, but it is not damage: the value
    // was still read from the same store.
    ASSERT_EQ(world->log().recent().size(), 1u);
    EXPECT_NE(world->log().recent()[0].find(path), std::string::npos);
}

namespace {

// `damage` starts from a path where nothing exists, so a case that needs a valid store builds one
// first. `reason` is looked for anywhere in the log line, and `name` becomes part of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage; // leaves a bad file at `path`
    const char* reason;                                  // part of the log line
};

// Works on a copy and counts pages from 0. Page 1 covers bytes 4096 to 8191, of which 4104 to 8191
// are overwritten; the 8 bytes left are the size of a leaf page's header in SQLite. A page past
// the end changes nothing.
std::string with_page_garbled(const std::string& bytes, std::size_t page) {
    std::string out = bytes;
    for (std::size_t i = page * 4096 + 8; i < (page + 1) * 4096 && i < out.size(); ++i)
        out[i] = static_cast<char>(0xA5);
    return out;
}

// The cases run from files that are no database, through sound databases with the wrong contents,
// to stores with broken pages. Each reason tells which check has to catch the file.
const DamageCase damage_cases[] = {
    {"text_file", [](const std::string& p) { write_bytes(p, "lvlNum=3\npartLvl=1\n"); }, "not a database"},
    {"short_garbage", [](const std::string& p) { write_bytes(p, std::string(7, '\x01')); }, "not a database"},
    {"one_byte", [](const std::string& p) { write_bytes(p, "x"); }, "not a database"},
    {"one_zero_byte", [](const std::string& p) { write_bytes(p, std::string(1, '\0')); }, "not a database"},
    {"header_only",
     [](const std::string& p) {
         make_store(p, {{"lvlNum", 2}});
         // SQLite's file header is 100 bytes long, so the header survives whole while the rest of
         // the first page is gone.
         std::filesystem::resize_file(p, 100);
     },
     "not a database"},
    {"page_one_zeroed",
     [](const std::string& p) {
         make_store(p, {{"lvlNum", 2}});
         std::string bytes = read_bytes(p);
         // Wipes the file header along with the rest of the first page, while the file keeps its
         // length.
         std::fill(bytes.begin(), bytes.begin() + 4096, '\0');
         write_bytes(p, bytes);
     },
     "not a database"},
    {"foreign_database",
     [](const std::string& p) { run_sql(p, "CREATE TABLE scores(name TEXT, points INT)"); },
     "not a store of this game"},
    {"unknown_version",
     [](const std::string& p) {
         make_store(p, {{"lvlNum", 2}});
         // Table and rows stay as they were, so nothing but the version number can give this file
         // away.
         run_sql(p, "PRAGMA user_version = 7");
     },
     "unknown store version 7"},
    {"extra_table",
     [](const std::string& p) {
         make_store(p, {{"lvlNum", 2}});
         run_sql(p, "CREATE TABLE extra(x)");
     },
     "unexpected schema"},
    {"trigger_on_our_table",
     [](const std::string& p) {
         make_store(p, {{"lvlNum", 2}});
         // The prefs table keeps its own definition, so a check of that alone would pass. With the
         // trigger in place, each insert would empty the table.
         run_sql(p, "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
     },
     "unexpected schema"},
    {"value_out_of_range",
     [](const std::string& p) {
         make_store(p, {{"lvlNum", 2}});
         // SQLite integers hold 64 bits, so the file itself stays valid. Cut down to 32 bits the
         // value would read as 705032704, a plausible but wrong number.
         run_sql(p, "UPDATE prefs SET value = 5000000000");
     },
     "32-bit"},
    {"garbled_table_page",
     [](const std::string& p) {
         make_store(p, {{"lvlNum", 2}, {"partLvl", 1}});
         write_bytes(p, with_page_garbled(read_bytes(p), 1));
     },
     "integrity check failed"},
    {"truncated",
     [](const std::string& p) {
         make_store(p, {{"lvlNum", 2}});
         // The first page, which holds the header and the schema, stays complete, so the file
         // still starts like a good store.
         std::filesystem::resize_file(p, 4096); // the table's page is gone
     },
     "malformed"},
};

class PrefsDamaged : public ::testing::TestWithParam<DamageCase> {};

} // namespace

TEST_P(PrefsDamaged, IsSetAsideReportedAndReplacedByAnEmptyStore) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    GetParam().damage(path);
    ::chmod(path.c_str(), 0600); // as the game would have left it: the only line is about the damage
    // Taken after the damage and before the store opens, so the file set aside can be compared
    // byte for byte.
    const std::string original = read_bytes(path);

    {
        auto world = quiet_world();
        Prefs& prefs = world->add_system<Prefs>(path);
        ASSERT_EQ(world->log().recent().size(), 1u) << testing::PrintToString(world->log().recent());
        const std::string& line = world->log().recent()[0];
        // Searching backwards from position 0 can match at the start alone, so a result of 0 means
        // the line begins with this prefix.
        EXPECT_EQ(line.rfind(path + ": damaged store (", 0), 0u) << line;
        EXPECT_EQ(world->log().written(engine::LogLevel::Warning), 1u);
        EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find("set aside as " + path + ".damaged-1"), std::string::npos) << line;

        EXPECT_EQ(read_bytes(path + ".damaged-1"), original);
        const auto reports = prefs.take_reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, engine::StoreReport::Kind::Damaged);
        EXPECT_EQ(reports[0].file, path);
        EXPECT_EQ(reports[0].kept_as, path + ".damaged-1");
        // The replacement is a file again, unlike the unusable paths further down, where play goes
        // on in memory.
        EXPECT_FALSE(reports[0].in_memory);
        EXPECT_TRUE(prefs.has_file());
        EXPECT_TRUE(prefs.entries().empty());
        EXPECT_EQ(mode_of(path), 0600u);
        // No frame ends after this set, so the world's end writes it; reopening then shows that
        // the replacement is a working store.
        prefs.set_int("lvlNum", 5);
    }
    EXPECT_EQ(reopen(path), (Prefs::Entries{{"lvlNum", 5}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsDamaged, ::testing::ValuesIn(damage_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// Every page of a store of several pages garbled in turn, the header page included: each time the file is
// set aside as it was and play starts from an empty store.
TEST(Prefs, AGarbledPageAnywhereSetsTheStoreAside) {
    test::TempDir dir;
    const std::string pristine = dir.file("pristine.db");
    Prefs::Entries entries;
    // 600 rows are meant to fill several pages, which is checked below. The largest value is 599 *
    // 7919 = 4743481, well within an int.
    for (int i = 0; i < 600; ++i)
        entries.emplace("progress_key_" + std::to_string(i), i * 7919);
    make_store(pristine, entries);
    // Shows that the undamaged store reads back in full, so a failure in the loop comes from the
    // garbled page.
    ASSERT_EQ(reopen(pristine), entries);
    const std::string bytes = read_bytes(pristine);
    const std::size_t pages = bytes.size() / 4096;
    ASSERT_GE(pages, 4u) << "the store should span several pages, interior ones included";

    for (std::size_t page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1) + " of " + std::to_string(pages));
        // A file of its own for each page keeps `.damaged-1` free every time, so no round meets
        // what an earlier one left.
        const std::string path = dir.file("save-" + std::to_string(page) + ".db");
        std::string damaged = bytes;
        // Overwrites the whole page, its header included, with bytes that vary: the page starts
        // 0xA5, 0xBA. The page count is rounded down, so the index stays inside the string.
        for (std::size_t i = page * 4096; i < (page + 1) * 4096; ++i)
            damaged[i] = static_cast<char>(0xA5 ^ (i * 31));
        write_bytes(path, damaged);
        ::chmod(path.c_str(), 0600);

        auto world = quiet_world();
        Prefs& prefs = world->add_system<Prefs>(path);
        ASSERT_EQ(world->log().recent().size(), 1u);
        EXPECT_EQ(world->log().recent()[0].rfind(path + ": damaged store (", 0), 0u)
            << world->log().recent()[0];
        EXPECT_TRUE(prefs.entries().empty());
        EXPECT_EQ(read_bytes(path + ".damaged-1"), damaged);
    }
}

TEST(Prefs, AForeignFileIsSetAsideWithItsPermissionsAsTheyWere) {
    test::TempDir dir;
    const std::string path = dir.file("notes.txt");
    write_bytes(path, "my notes, not a store");
    ::chmod(path.c_str(), 0644);

    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);
    // The mode was 0644, yet there is no second line about narrowing it: a file that is not a
    // store keeps its permissions.
    ASSERT_EQ(world->log().recent().size(), 1u) << testing::PrintToString(world->log().recent());
    EXPECT_NE(world->log().recent()[0].find("not a database"), std::string::npos);
    EXPECT_EQ(read_bytes(path + ".damaged-1"), "my notes, not a store");
    EXPECT_EQ(mode_of(path + ".damaged-1"), 0644u);
    EXPECT_EQ(mode_of(path), 0600u); // the new store is the owner's
    EXPECT_TRUE(prefs.has_file());
}

TEST(Prefs, DamagedFileTakesTheFirstFreeAsideName) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    write_bytes(path + ".damaged-1", "older");
    write_bytes(path + ".damaged-2", "old");
    write_bytes(path, "junk that is no database");
    ::chmod(path.c_str(), 0600);

    auto world = quiet_world();
    world->add_system<Prefs>(path);
    EXPECT_EQ(read_bytes(path + ".damaged-1"), "older");
    EXPECT_EQ(read_bytes(path + ".damaged-2"), "old");
    // 1 and 2 are taken, so the junk goes to 3 and the files set aside earlier keep their
    // contents.
    EXPECT_EQ(read_bytes(path + ".damaged-3"), "junk that is no database");
}

TEST(Prefs, ForeignDatabaseIsSetAsideWithItsWriteAheadLog) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    // Another program's database in WAL mode, still open, so its latest rows live only in the -wal file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Table and row are written after the switch to WAL, with automatic checkpoints off, so
    // neither is in the main file. The connection stays open because closing the last one would
    // checkpoint the log into the main file and remove it.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    {
        auto world = quiet_world();
        Prefs& prefs = world->add_system<Prefs>(path);
        EXPECT_TRUE(prefs.has_file());
        // A log left behind would lie beside the new store, though it belongs to the database that
        // was moved.
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    }
    sqlite3_close(other);

    sqlite3* aside = nullptr;
    ASSERT_EQ(sqlite3_open((path + ".damaged-1").c_str(), &aside), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(aside, "SELECT text FROM notes", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "keep me");
    sqlite3_finalize(statement);
    sqlite3_close(aside);
}

namespace {

// `make` returns the path because the cases differ in where the store would lie, some of them
// below a folder that is missing or locked.
struct UnusableCase {
    const char* name;
    // Makes whatever is at the store's path (or above it) inside `dir`; returns the store's path.
    std::function<std::string(const test::TempDir& dir)> make;
    const char* reason; // part of the log line
};

const UnusableCase unusable_cases[] = {
    {"folder",
     [](const test::TempDir& d) {
         std::filesystem::create_directory(d.file("a-folder"));
         return d.file("a-folder");
     },
     "not a regular file"},
    {"fifo",
     [](const test::TempDir& d) {
         ::mkfifo(d.file("a-fifo").c_str(), 0600);
         // An ordinary open of a FIFO for reading waits for a writer, so opening it before looking
         // at its type could hang the game.
         return d.file("a-fifo");
     },
     "not a regular file"},
    {"dangling_link",
     [](const test::TempDir& d) {
         // An existence check that follows links reports this path as missing, which could be
         // taken for a fresh store; creating one would put a new file at the link's target.
         std::filesystem::create_symlink(d.file("nothing-here"), d.file("link.db"));
         return d.file("link.db");
     },
     "a link to a missing file"},
    {"missing_folder", [](const test::TempDir& d) { return d.file("missing/save.db"); },
     "No such file or directory"},
    {"read_only_folder",
     [](const test::TempDir& d) {
         std::filesystem::create_directory(d.file("locked"));
         ::chmod(d.file("locked").c_str(), 0500);
         // 0500 lets the owner list and enter the folder but not create a file in it.
         return d.file("locked/save.db");
     },
     "Permission denied"},
};

class PrefsUnusable : public ::testing::TestWithParam<UnusableCase> {};

// Everything under `dir` as names, to see that an unusable path was left as it was.
std::vector<std::string> listing(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        names.push_back(entry.path().string());
    // Directory iteration has no fixed order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_P(PrefsUnusable, IsLeftAloneWithOneWarningAndPlayGoesOnInMemory) {
    if (std::string_view(GetParam().name) == "read_only_folder" && ::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop root";
    test::TempDir dir;
    const std::string path = GetParam().make(dir);
    // Taken after `make`, so what the case itself created is part of the expected listing.
    const std::vector<std::string> before = listing(dir.path().string());

    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);
    EXPECT_FALSE(prefs.has_file());
    ASSERT_EQ(world->log().recent().size(), 1u);
    const std::string& line = world->log().recent()[0];
    EXPECT_EQ(line.rfind(path + ": cannot open the store (", 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_EQ(world->log().written(engine::LogLevel::Warning), 1u);
    const auto reports = prefs.take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, engine::StoreReport::Kind::Unusable);
    EXPECT_EQ(reports[0].file, path);
    EXPECT_TRUE(reports[0].in_memory);

    prefs.set_int("lvlNum", 2);
    world->tick();
    EXPECT_EQ(prefs.get_int("lvlNum"), 2);
    // In memory, saving counts as a success, so callers need no special case for a store without a
    // file.
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(world->log().recent().size(), 1u); // saving in memory says nothing more
    // Equal listings mean that no store was created, nothing was set aside, and no journal was
    // left behind.
    EXPECT_EQ(listing(dir.path().string()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsUnusable, ::testing::ValuesIn(unusable_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(Prefs, FailedWriteIsReportedAndKeptForTheNextSave) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    make_store(path, {{"lvlNum", 1}});
    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);

    // Another process holds the file locked for writing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The lock lasts until the ROLLBACK below, so the commit at the end of the next frame has to
    // fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    prefs.set_int("lvlNum", 2);
    prefs.set_int("partLvl", 2);
    world->tick();
    ASSERT_EQ(world->log().recent().size(), 1u);
    // Taking the lines also empties the log, so the check after the next tick sees new lines
    // alone.
    EXPECT_EQ(world->log().take_recent()[0].rfind(path + ": cannot save the store (", 0), 0u);
    EXPECT_EQ(world->log().written(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(prefs.get_int("lvlNum"), 2);

    world->tick(); // no new sets: no retry, no new line
    EXPECT_TRUE(world->log().recent().empty());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // An explicit save tries the kept values again without a new set. Both must arrive, the one
    // that replaces a row and the one that adds a row.
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(reopen(path), (Prefs::Entries{{"lvlNum", 2}, {"partLvl", 2}}));
}

// A file system that lets no file grow, as a full disk does: the first failed save warns, the saves that
// go on failing say so quietly, and what they kept is written once the disk has room again.
TEST(Prefs, SavesOnAFullDiskWarnOnceAndKeepTheValues) {
    test::TempDir dir;
    const std::string path = dir.file("save.db");
    make_store(path, {{"lvlNum", 1}});
    auto world = quiet_world();
    Prefs& prefs = world->add_system<Prefs>(path);

    rlimit room{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &room), 0);
    // Lowers the soft limit alone. The hard limit stays as it was, so the process may raise the
    // soft one again without privileges.
    const rlimit full{0, room.rlim_max};
    const auto was = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing us
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    prefs.set_int("lvlNum", 2);
    world->tick();
    prefs.set_int("partLvl", 2);
    world->tick();
    // Kept in a variable and checked after the limit is lifted. The limit holds for the whole
    // process, so leaving the test early here would pass it on to later tests.
    const bool saved_when_full = prefs.save();
    ::setrlimit(RLIMIT_FSIZE, &room);
    std::signal(SIGXFSZ, was);

    EXPECT_FALSE(saved_when_full);
    const auto lines = world->log().take_recent();
    // Three attempts failed: two frames, each with a new set, and the explicit save. Each logs a
    // line, but one warning and one report cover the whole run of failures.
    ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind(path + ": cannot save the store (", 0), 0u) << line;
    EXPECT_EQ(world->log().written(engine::LogLevel::Warning), 1u);
    const auto reports = prefs.take_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, engine::StoreReport::Kind::SaveFailed);
    EXPECT_FALSE(reports[0].in_memory);
    // The failed saves left the old contents whole: lvlNum is still 1 and partLvl is absent.
    EXPECT_EQ(reopen(path), (Prefs::Entries{{"lvlNum", 1}}));

    EXPECT_TRUE(prefs.save());
    // The end of the trouble gets one line of its own, and both kept values are written without
    // being set again.
    EXPECT_EQ(world->log().take_recent(), std::vector<std::string>{path + ": the store is saved again"});
    EXPECT_EQ(reopen(path), (Prefs::Entries{{"lvlNum", 2}, {"partLvl", 2}}));
}
