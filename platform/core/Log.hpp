#pragma once
// The log: plain text lines at three levels. Info says what the program is doing; a warning says that
// something is not as the user left it or asked for (their saved progress set aside, not saved) while the
// program carries on; an error says that something the user asked for failed. Each line goes to stderr
// (as its echo allows), to the log file when one is open, and to the list of recent lines that state dumps
// and tests take. On stderr and in the file a warning reads "warning: TEXT" and an error "error: TEXT";
// the recent lines keep the text alone, so a dump reads the same whatever a line's level.

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    // Which lines reach stderr.
    enum class Echo { Nothing, Warnings, Everything }; // Warnings: warnings and errors

    Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    void line(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Everything by default. Runs keep to warnings unless asked to show all; tests show nothing.
    void set_echo(Echo echo) { m_echo = echo; }
    void set_echo(bool echo) { m_echo = echo ? Echo::Everything : Echo::Nothing; }
    // Appends to `path`; returns false (and keeps logging elsewhere) when it cannot be opened.
    bool open_file(const std::string& path);

    // Lines written since the last take or clear, oldest first.
    std::vector<std::string> take_recent();
    const std::vector<std::string>& recent() const { return m_recent; }
    // Drops the recent lines but keeps their storage for the next ones, so a run that reads no dumps can
    // let its lines go every frame without going back to the heap.
    void clear_recent();

    // Lines of `level` written since the log was made.
    std::size_t written(LogLevel level) const { return m_written[static_cast<std::size_t>(level)]; }

private:
    bool echoes(LogLevel level) const;
    void keep_recent(std::string_view text);

    Echo m_echo = Echo::Everything;
    std::FILE* m_file = nullptr;
    std::vector<std::string> m_recent;
    std::vector<std::string> m_spare; // storage of cleared lines, reused by the next ones
    std::array<std::size_t, 3> m_written{};
};

} // namespace engine
