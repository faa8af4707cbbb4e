#pragma once
// The log: plain text lines, no levels. Each line goes to stderr (unless echo is off), to the log file
// when one is open, and to the list of recent lines that state dumps and tests take.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    void line(std::string_view text);

    // Off in tests and in headless runs that print their own report.
    void set_echo(bool echo) { m_echo = echo; }
    // Appends to `path`; returns false (and keeps logging elsewhere) when it cannot be opened.
    bool open_file(const std::string& path);

    // Lines written since the last take or clear, oldest first.
    std::vector<std::string> take_recent();
    const std::vector<std::string>& recent() const { return m_recent; }
    // Drops the recent lines but keeps their storage for the next ones, so a run that reads no dumps can
    // let its lines go every frame without going back to the heap.
    void clear_recent();

private:
    bool m_echo = true;
    std::FILE* m_file = nullptr;
    std::vector<std::string> m_recent;
    std::vector<std::string> m_spare; // storage of cleared lines, reused by the next ones
};

} // namespace engine
