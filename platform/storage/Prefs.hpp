#pragma once
// Prefs: the persistent store of integers by key (the player's saved progress).
//
// Reads and sets work on memory. The sets of a frame reach the file together, in one transaction, at the
// end of that frame (the end_frame hook), on save(), and when the store is destroyed (quit). A frame that
// changed no value writes nothing.
//
// The file is an SQLite database in rollback-journal mode (journal_mode=DELETE) with synchronous=FULL.
// A batch is committed when its journal is deleted; a process killed at any moment before that leaves a
// hot journal that the next open rolls back. Either way the file holds one whole batch, never a mix.
// Rollback mode over WAL because at rest the store is a single file: nothing to carry along when a damaged
// one is set aside, nothing whose permissions could differ from the store's, and commits are rare (a few
// per match) so WAL's cheaper commit buys nothing.
//
// Opening, in order:
//   - a missing file is a fresh store, created readable and writable by its owner only (0600);
//   - a file that is not a database (whatever its size, down to a single byte), a database of another
//     program, one with an unexpected schema, one failing the integrity check or holding a value that is
//     not a 32-bit integer is renamed aside, exactly as it was found, to
//     NAME.damaged-N (the first free N, with any journal beside it), one log line names the file and the
//     fault, and play goes on with an empty store in a new file;
//   - a store of ours with wider permissions is narrowed to 0600, with one log line; a file is judged
//     before that, so nothing about a file that turns out not to be a store is changed;
//   - a file that cannot be used at all (not a regular file, a link to nothing, no such directory, no
//     permission, locked) is left untouched; one log line says so, and the store keeps this run's values
//     in memory only.
// A failed write logs one line and keeps its values pending; the next write (a later frame's sets, save(),
// quit) tries them again. The first failure of a run of them is a warning, the retries info lines.
// Every line about a file set aside, a file not used or progress not saved is a warning; the narrowing
// of permissions is info.

#include "platform/core/System.hpp"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct stat;

namespace engine {

// What happened to the store's file when the progress is not what the player left: one report for each
// warning about it, for whoever tells the player. The words are the store's, for a log; the player's own
// words are the game's.
struct StoreReport {
    enum class Kind {
        Damaged,    // not a sound store of ours: renamed to `kept_as`, or left in place when it could not be
        Unusable,   // it cannot be opened; nothing about it was changed
        SaveFailed, // a write failed (a full disk); its values wait for the next save
    };
    Kind kind = Kind::Damaged;
    std::string file;       // the store's path, as given
    std::string kept_as;    // Damaged: the name the old file now has; empty when it stayed where it was
    std::string reason;     // the fault, as the log line gives it
    bool in_memory = false; // the rest of this run's progress reaches no file
};

class Prefs : public System {
public:
    using Entries = std::map<std::string, int, std::less<>>;

    // A store in memory with no file: tests, and runs without --save.
    explicit Prefs(World& world);
    // The store kept in the file at `path`, opened (or created) now.
    Prefs(World& world, std::string path);
    ~Prefs() override;

    int get_int(std::string_view key, int fallback = 0) const;
    // Pending until the end of the frame; setting the value a key already holds changes nothing.
    void set_int(std::string_view key, int value);
    bool has_key(std::string_view key) const;
    // Writes the pending sets now; false (after one log line) when the write failed.
    bool save();

    // Every key and value, in key order.
    const Entries& entries() const { return m_values; }
    // A key the presentation keeps (what a player has been shown): stored like any other, but left out of
    // the state, as presentation objects are, so a window and a headless run of one script dump alike.
    void keep_out_of_state(std::string_view key);
    // The state dump's "prefs": every key but those kept out.
    bool in_state(std::string_view key) const { return !m_presentation_keys.contains(key); }
    // False for a store in memory, and for a file that could not be opened.
    bool has_file() const { return m_db != nullptr; }

    void end_frame() override;

    // Reports made since the last take, oldest first.
    bool has_reports() const { return !m_reports.empty(); }
    std::vector<StoreReport> take_reports();

    // Called after each batch committed to the file, for a file system that keeps files only once told to:
    // the browser's, which copies them into IndexedDB. Whoever sets it persists once at that moment too,
    // for the files the opening made (a new store, a damaged one set aside). The desktop needs none:
    // SQLite has synced the file by the time a commit returns.
    void set_after_write(std::function<void()> after_write) { m_after_write = std::move(after_write); }

private:
    enum class Fault { None, Damaged, Unusable };
    struct Check {
        Fault fault = Fault::None;
        std::string reason;
    };

    void open();
    Check prepare_file();
    Check judge_header(const struct stat& info) const;
    Check open_database();
    void narrow_permissions();
    Check inspect_and_load();
    Check create_schema();
    Check failure() const; // what the connection's last error says about the file
    void set_aside_and_restart(const std::string& reason);
    void close();
    bool write_pending();
    bool exec(const char* sql, std::string& error);

    std::string m_path; // as given, for log lines; empty for a store in memory
    Entries m_values;   // the truth for reads: what the file holds plus what is pending
    std::set<std::string, std::less<>> m_pending; // keys set since the last successful write
    bool m_fresh_sets = false;                    // a value changed since the last write attempt
    bool m_failing = false;                       // the last write attempt failed
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr; // prepared once at open, reused by every write
    std::function<void()> m_after_write;
    std::vector<StoreReport> m_reports;
    std::set<std::string, std::less<>> m_presentation_keys;
};

} // namespace engine
