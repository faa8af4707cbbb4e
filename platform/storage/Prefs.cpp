#include "platform/storage/Prefs.hpp"

#include "platform/core/Excerpt.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Marks the file as ours in its header (PRAGMA application_id, "RDUE"), so another program's database is
// told apart from a store before any table is read.
constexpr int application_id = 0x5244'5545;
// PRAGMA user_version of the layout below; a store of any other version is not read.
constexpr int schema_version = 1;
// Exactly as SQLite keeps it in sqlite_schema, which is compared against it at open.
constexpr const char* schema_sql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID";
constexpr const char* upsert_sql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// How long a write waits for another process that holds the file locked, in milliseconds.
constexpr int busy_wait_ms = 100;
// Files that travel with a database: a set-aside store takes them along.
constexpr const char* companion_suffixes[] = {"-journal", "-wal", "-shm"};

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

std::string column_text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Runs a statement that yields one integer (a pragma); false on any error.
bool read_int(sqlite3* db, const char* sql, int& out) {
    Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return false;
    out = sqlite3_column_int(statement.get(), 0);
    return true;
}

// A path as log lines show it: a long one cut short, control characters escaped.
std::string shown(const std::string& path) {
    return excerpt(path, name_bytes);
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

std::string first_free_aside_name(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string name = path + ".damaged-" + std::to_string(n);
        if (!exists(name))
            return name;
    }
}

} // namespace

Prefs::Prefs(World& world) : System(world) {}

Prefs::Prefs(World& world, std::string path) : System(world), m_path(std::move(path)) {
    open();
}

Prefs::~Prefs() {
    if (!m_pending.empty())
        write_pending();
    close();
}

int Prefs::get_int(std::string_view key, int fallback) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? fallback : found->second;
}

void Prefs::set_int(std::string_view key, int value) {
    if (const auto found = m_values.find(key); found != m_values.end()) {
        if (found->second == value)
            return;
        found->second = value;
    } else {
        m_values.emplace(std::string(key), value);
    }
    if (!m_db)
        return;
    if (m_pending.find(key) == m_pending.end())
        m_pending.emplace(key);
    m_fresh_sets = true;
}

void Prefs::keep_out_of_state(std::string_view key) {
    m_presentation_keys.emplace(key);
}

bool Prefs::has_key(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

bool Prefs::save() {
    return write_pending();
}

void Prefs::end_frame() {
    if (m_fresh_sets)
        write_pending();
}

// ---- opening ----

void Prefs::open() {
    Check check = prepare_file();
    if (check.fault == Fault::None)
        check = open_database();
    if (check.fault == Fault::None)
        narrow_permissions(); // only once the file is known to be a store of ours
    if (check.fault == Fault::Damaged) {
        set_aside_and_restart(check.reason);
    } else if (check.fault == Fault::Unusable) {
        close();
        world().log().warning(shown(m_path) + ": cannot open the store (" + check.reason +
                              "); this run's progress is not saved");
        m_reports.push_back({StoreReport::Kind::Unusable, m_path, {}, check.reason, true});
    }
}

Prefs::Check Prefs::prepare_file() {
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return {Fault::Unusable, std::strerror(errno)};
        // Never made through a link: what it points at may be anyone's.
        if (struct stat link{}; ::lstat(m_path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return {Fault::Unusable, "a link to a missing file"};
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return {Fault::Unusable, std::string("cannot create it: ") + std::strerror(errno)};
        ::fchmod(fd, 0600); // whatever the umask took away, the owner reads and writes
        ::close(fd);
        return {};
    }
    if (!S_ISREG(info.st_mode))
        return {Fault::Unusable, "not a regular file"};
    return judge_header(info);
}

Prefs::Check Prefs::judge_header(const struct stat& info) const {
    // An empty file is a store that was created and never written (SQLite takes it as a new database).
    // Anything else must hold at least one whole page behind SQLite's header: SQLite itself would take a
    // file of a byte or two for an empty database and write over it.
    if (info.st_size == 0)
        return {};
    constexpr std::string_view header{"SQLite format 3\0", 16};
    constexpr off_t smallest_page = 512;
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {Fault::Unusable, std::strerror(errno)};
    char start[16] = {};
    const ssize_t got = ::read(fd, start, sizeof start);
    ::close(fd);
    if (info.st_size < smallest_page || got != static_cast<ssize_t>(sizeof start) ||
        std::string_view(start, sizeof start) != header)
        return {Fault::Damaged, "not a database"};
    return {};
}

void Prefs::narrow_permissions() {
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0 || (info.st_mode & 0077) == 0)
        return;
    if (::chmod(m_path.c_str(), 0600) == 0) {
        world().log().line(shown(m_path) + ": the store was readable by others; now by its owner only");
    } else {
        const std::string why = std::strerror(errno);
        world().log().warning(shown(m_path) + ": the store is readable by others and cannot be restricted (" +
                              why + ")");
    }
}

Prefs::Check Prefs::open_database() {
    // An absolute path never reads as an SQLite URI ("file:...?mode=memory"), whatever the user passed.
    std::error_code path_error;
    const std::string absolute = std::filesystem::absolute(m_path, path_error).string();
    if (path_error)
        return {Fault::Unusable, path_error.message()};
    if (sqlite3_open_v2(absolute.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return {Fault::Unusable, m_db ? sqlite3_errmsg(m_db) : "out of memory"};
    // The file may come from anywhere: no schema-defined functions, no writes to the schema itself.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(m_db, busy_wait_ms);

    std::string error;
    // A connection setting, so nothing is written to a file that may turn out to be someone else's; set
    // before the inspection, which writes the schema into a fresh file.
    if (!exec("PRAGMA synchronous = FULL", error))
        return failure();
    if (Check check = inspect_and_load(); check.fault != Fault::None)
        return check;
    if (!exec("PRAGMA journal_mode = DELETE", error))
        return failure();
    sqlite3_prepare_v2(m_db, upsert_sql, -1, &m_upsert, nullptr);
    if (!m_upsert)
        return failure();
    return {};
}

Prefs::Check Prefs::failure() const {
    // Errors that mean "this file is not a sound database"; any other (locked, I/O) leaves the file alone.
    const int code = sqlite3_errcode(m_db) & 0xff;
    const bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    return {damaged ? Fault::Damaged : Fault::Unusable, sqlite3_errmsg(m_db)};
}

Prefs::Check Prefs::inspect_and_load() {
    int app = 0;
    int version = 0;
    if (!read_int(m_db, "PRAGMA application_id", app) || !read_int(m_db, "PRAGMA user_version", version))
        return failure();

    Statement schema = prepare(m_db, "SELECT type, name, sql FROM sqlite_schema");
    if (!schema)
        return failure();
    int objects = 0;
    bool has_our_table = false;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(schema.get())) == SQLITE_ROW) {
        ++objects;
        has_our_table = has_our_table ||
                        (column_text(schema.get(), 0) == "table" && column_text(schema.get(), 1) == "prefs" &&
                         column_text(schema.get(), 2) == schema_sql);
    }
    if (step != SQLITE_DONE)
        return failure();

    if (objects == 0 && app == 0 && version == 0)
        return create_schema();
    if (app != application_id)
        return {Fault::Damaged, "not a store of this game"};
    if (version != schema_version)
        return {Fault::Damaged, "unknown store version " + std::to_string(version)};
    if (objects != 1 || !has_our_table)
        return {Fault::Damaged, "unexpected schema"};

    Statement integrity = prepare(m_db, "PRAGMA integrity_check(1)");
    if (!integrity || sqlite3_step(integrity.get()) != SQLITE_ROW)
        return failure();
    if (std::string verdict = column_text(integrity.get(), 0); verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' '); // the report is one log line
        return {Fault::Damaged, "integrity check failed: " + verdict};
    }

    Statement rows = prepare(m_db, "SELECT key, value FROM prefs");
    if (!rows)
        return failure();
    Entries loaded;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return {Fault::Damaged, "a value outside the 32-bit range"};
        loaded.emplace(column_text(rows.get(), 0), static_cast<int>(value));
    }
    if (step != SQLITE_DONE)
        return failure();
    m_values = std::move(loaded);
    return {};
}

Prefs::Check Prefs::create_schema() {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + schema_sql +
                            "; PRAGMA application_id = " + std::to_string(application_id) +
                            "; PRAGMA user_version = " + std::to_string(schema_version) + "; COMMIT";
    std::string error;
    if (exec(sql.c_str(), error))
        return {};
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return {Fault::Unusable, "cannot create the store: " + error};
}

void Prefs::set_aside_and_restart(const std::string& reason) {
    close();
    const std::string head = shown(m_path) + ": damaged store (" + reason + "); ";
    const std::string aside = first_free_aside_name(m_path);
    for (const char* suffix : companion_suffixes)
        if (exists(m_path + suffix))
            std::rename((m_path + suffix).c_str(), (aside + suffix).c_str());
    if (std::rename(m_path.c_str(), aside.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        world().log().warning(head + "cannot set it aside (" + why + "); this run's progress is not saved");
        m_reports.push_back({StoreReport::Kind::Damaged, m_path, {}, reason, true});
        return;
    }
    Check check = prepare_file();
    if (check.fault == Fault::None)
        check = open_database();
    if (check.fault != Fault::None) {
        close();
        world().log().warning(head + "set aside as " + shown(aside) + ", but a new store cannot be made (" +
                              check.reason + "); this run's progress is not saved");
        m_reports.push_back({StoreReport::Kind::Damaged, m_path, aside, reason, true});
        return;
    }
    world().log().warning(head + "set aside as " + shown(aside) + ", starting with an empty store");
    m_reports.push_back({StoreReport::Kind::Damaged, m_path, aside, reason, false});
}

void Prefs::close() {
    sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    sqlite3_close(m_db);
    m_db = nullptr;
}

std::vector<StoreReport> Prefs::take_reports() {
    std::vector<StoreReport> taken;
    taken.swap(m_reports);
    return taken;
}

// ---- writing ----

bool Prefs::write_pending() {
    m_fresh_sets = false;
    if (!m_db || m_pending.empty())
        return true;
    std::string error;
    bool written = exec("BEGIN IMMEDIATE", error);
    for (auto key = m_pending.begin(); written && key != m_pending.end(); ++key) {
        // SQLITE_STATIC: the key outlives the step; the next write binds again before stepping.
        sqlite3_bind_text(m_upsert, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        sqlite3_bind_int(m_upsert, 2, m_values.find(*key)->second);
        written = sqlite3_step(m_upsert) == SQLITE_DONE;
        if (!written)
            error = sqlite3_errmsg(m_db);
        sqlite3_reset(m_upsert);
    }
    written = written && exec("COMMIT", error);
    if (!written) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // The first failure warns; while the writes go on failing, the retries are info lines.
        const LogLevel level = m_failing ? LogLevel::Info : LogLevel::Warning;
        world().log().write(level, shown(m_path) + ": cannot save the store (" + error + "); " +
                                       std::to_string(m_pending.size()) +
                                       " changed values kept for the next save");
        if (!m_failing)
            m_reports.push_back({StoreReport::Kind::SaveFailed, m_path, {}, error, false});
        m_failing = true;
        return false;
    }
    if (m_failing)
        world().log().line(shown(m_path) + ": the store is saved again");
    m_failing = false;
    m_pending.clear();
    if (m_after_write)
        m_after_write();
    return true;
}

bool Prefs::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error = message ? message : sqlite3_errmsg(m_db);
    sqlite3_free(message);
    return false;
}

} // namespace engine
