/*
 * Checks a transport that appends each analytics event to a file as one line of JSON, with care
 * for broken files, bad text and folders that cannot be used. Tests work in a temporary folder,
 * send events, then read the file back while the log is often still open, so a send must have
 * reached the file by the time it returns. Problems go to a report callback, which tests collect
 * in a list or leave null.
 */
#include "platform/services/EventLogTransport.hpp"

#include "support/TempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

using engine::AnalyticsEvent;
using engine::EventLogTransport;

namespace {

// Gives the raw bytes, for checking how the file ends; read_lines cannot tell whether the last
// line had its newline.
std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> read_lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // The parser throws on a line that is not whole JSON, so a damaged log fails the test here.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

void write_file(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is in the file before a
    // log opens it.
    std::ofstream(file, std::ios::binary) << text;
}

const AnalyticsEvent level_start{"custom", "event", "Level Start", {{"Id", std::int64_t{12}}}};

} // namespace

TEST(EventLogTransport, AppendsOneJsonLinePerEventToAPrivateFile) {
    test::TempDir folder;
    const auto file = folder.path() / "deep/er/events.jsonl";
    std::vector<std::string> reports;
    {
        // The inner block closes this log before the next one opens the same file; finding three
        // lines at the end shows that opening appends and does not start over. The folders deep/er
        // do not exist yet and have to be made.
        EventLogTransport log(file, [&](std::string_view line) { reports.emplace_back(line); });
        EXPECT_TRUE(log.send(level_start));
        EXPECT_TRUE(
            log.send({"attribution", "rich_event", "af_fakeImpression", {{"imp", std::string("1")}}}));
    }
    EventLogTransport again(file, nullptr);
    EXPECT_TRUE(again.send({"app_events", "activate", "", {}}));

    const auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "custom");
    EXPECT_EQ(lines[0]["name"], "Level Start");
    EXPECT_EQ(lines[0]["params"]["Id"], 12);
    // The event carries no time of its own, so the transport adds it. Its value changes from run
    // to run, and only its type is checked.
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["imp"], "1");
    EXPECT_EQ(lines[2]["kind"], "activate");
    EXPECT_TRUE(reports.empty());

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits. 0600 lets only the owner read and write; a file made with
    // 0666 under the common umask 022 would give 0644 and fail.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(EventLogTransport, AnUnfinishedLastLineIsCutOffWhenTheLogOpens) {
    test::TempDir folder;
    const auto file = folder.path() / "events.jsonl";
    const std::string whole = R"({"time":1,"service":"custom","kind":"event","name":"a","params":{}})"
                              "\n";
    // The second record stops in the middle of a string with no newline. If it stayed, the next
    // event would be joined to it and neither could be parsed.
    write_file(file, whole + R"({"time":2,"service":"cus)");
    std::vector<std::string> reports;
    EventLogTransport log(file, [&](std::string_view line) { reports.emplace_back(line); });
    ASSERT_TRUE(log.send(level_start));

    const auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "a");
    EXPECT_EQ(lines[1]["name"], "Level Start");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("unfinished last line"), std::string::npos) << reports[0];
}

TEST(EventLogTransport, ALogWithoutAnyNewlineIsAllUnfinished) {
    test::TempDir folder;
    const auto file = folder.path() / "events.jsonl";
    write_file(file, "{\"time\":2,\"serv");
    EventLogTransport log(file, nullptr);
    ASSERT_TRUE(log.send(level_start));
    // With no newline to cut back to, the whole content goes, and the one line left is the event
    // just sent.
    EXPECT_EQ(read_lines(file).size(), 1u);
}

TEST(EventLogTransport, AnUnopenableLogFailsEverySendAndReportsOnce) {
    test::TempDir folder;
    // A plain file holds the name the folder needs, so the folder cannot be made and the log
    // cannot be opened.
    write_file(folder.path() / "taken", "a file where the log's folder should be");
    std::vector<std::string> reports;
    EventLogTransport log(folder.path() / "taken/events.jsonl",
                          [&](std::string_view line) { reports.emplace_back(line); });
    EXPECT_FALSE(log.send(level_start));
    EXPECT_FALSE(log.send(level_start));
    ASSERT_EQ(reports.size(), 1u);
    // rfind from position 0 compares only the start of the text; the reason after the colon is
    // left open.
    EXPECT_EQ(reports[0].rfind("event log " + folder.file("taken/events.jsonl") + ": ", 0), 0u) << reports[0];
}

TEST(EventLogTransport, TextThatIsNotUtf8IsReplacedNotDropped) {
    test::TempDir folder;
    const auto file = folder.path() / "events.jsonl";
    EventLogTransport log(file, nullptr);
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that does not follow.
    // Each must become U+FFFD, which is ef bf bd in UTF-8.
    ASSERT_TRUE(log.send({"custom", "event", "bad \xff name", {{"v", std::string("\xc3")}}}));
    const auto lines = read_lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "bad \xef\xbf\xbd name");
    EXPECT_TRUE(read_all(file).ends_with("}\n"));
}

TEST(EventLogTransport, TheUsersLogLivesInTheUserDataFolder) {
    test::TempDir folder;
    // The variables belong to the whole process, and setenv may make getenv's pointer invalid, so
    // the old values are copied before the first change.
    const std::string old_data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
    engine::Log log;
    log.set_echo(false);

    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    const auto transport = EventLogTransport::in_user_data_folder(log);
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->file(), folder.path() / "rebound" / "events.jsonl");

    // The XDG rules allow only absolute paths here, so a relative one is passed over and the
    // folder is taken from HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", folder.path().c_str(), 1);
    EXPECT_EQ(EventLogTransport::in_user_data_folder(log)->file(),
              folder.path() / ".local/share/rebound/events.jsonl");

    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(EventLogTransport::in_user_data_folder(log), nullptr);
    // One line in total: the two lookups that found a folder logged nothing, and the failed one
    // said so once.
    EXPECT_EQ(log.take_recent().size(), 1u);

    setenv("XDG_DATA_HOME", old_data.c_str(), 1);
    setenv("HOME", old_home.c_str(), 1);
    if (old_data.empty())
        unsetenv("XDG_DATA_HOME");
}
