/*
 * Appends each event as a JSON line to a local file, opened at the first send. Opening also
 * removes a last line left without its newline, and a failed append takes its partial bytes back,
 * so that each event starts on a line of its own. Faults go to the reporter once and to the caller
 * as false.
 */
#include "platform/services/EventLogTransport.hpp"

#include "platform/services/UserDataFolder.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::int64_t unix_ms_now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

EventLogTransport::EventLogTransport(std::filesystem::path file, Reporter report)
    : m_file(std::move(file)), m_report(std::move(report)) {}

std::shared_ptr<EventLogTransport> EventLogTransport::in_user_data_folder(Log& log) {
    const std::filesystem::path folder = user_data_folder();
    if (folder.empty()) {
        log.line(
            "analytics: no user data folder (neither XDG_DATA_HOME nor HOME is set); events are not kept");
        return nullptr;
    }
    // The callback holds a reference to the log, so the log must outlive the transport.
    return std::make_shared<EventLogTransport>(folder / file_name,
                                               [&log](std::string_view line) { log.line(line); });
}

EventLogTransport::~EventLogTransport() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool EventLogTransport::send(const AnalyticsEvent& event) {
    // A failed open leaves m_fd negative, so the next send tries again.
    if (m_fd < 0 && !open())
        return false;
    return append(to_json_line(event, unix_ms_now()) + '\n');
}

bool EventLogTransport::open() {
    std::error_code error;
    if (m_file.has_parent_path())
        std::filesystem::create_directories(m_file.parent_path(), error);
    if (error) {
        report_fault("cannot create its folder (" + error.message() + ")");
        return false;
    }
    // O_APPEND puts each write at the current end of the file, even after a truncation, and 0600
    // keeps a new file to its owner.
    m_fd = ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        report_fault(std::string("cannot open it (") + std::strerror(errno) + ")");
        return false;
    }
    cut_unfinished_line();
    return true;
}

// Only a crash in the middle of a write leaves the file without its final newline.
void EventLogTransport::cut_unfinished_line() {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || info.st_size == 0)
        return;
    // m_fd is open for writing only, so reading back needs a second descriptor.
    const int reader = ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0)
        return;
    off_t keep = info.st_size;
    char byte = '\n';
    // Steps back until the byte before keep is a newline. For "a\nbc" keep goes from 4 to 2 and
    // two bytes are cut; with no newline at all it reaches 0 and the file is emptied.
    while (keep > 0 && ::pread(reader, &byte, 1, keep - 1) == 1 && byte != '\n')
        --keep;
    ::close(reader);
    if (keep < info.st_size && ::ftruncate(m_fd, keep) == 0 && m_report)
        m_report("event log " + m_file.string() + ": cut off an unfinished last line (" +
                 std::to_string(info.st_size - keep) + " bytes)");
}

bool EventLogTransport::append(const std::string& line) {
    std::size_t written = 0;
    while (written < line.size()) {
        // write may take only part of the line, so the loop goes on from what has landed, and an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(m_fd, line.data() + written, line.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        std::string fault =
            std::string("cannot write to it (") + (n < 0 ? std::strerror(errno) : "disk full") + ")";
        // Take the part that did land back off, so the log never holds half an event.
        if (written > 0) {
            // The partial bytes are the last in the file: with 20 written and the end at 500, it
            // is cut back to 480.
            const off_t end = ::lseek(m_fd, 0, SEEK_END);
            if (end < 0 || ::ftruncate(m_fd, end - static_cast<off_t>(written)) != 0)
                fault += "; part of an event stays behind";
        }
        report_fault(fault);
        return false;
    }
    return true;
}

void EventLogTransport::report_fault(const std::string& what) {
    // Only the first fault is reported, so a full disk does not produce a message for every event.
    if (m_reported || !m_report)
        return;
    m_reported = true;
    m_report("event log " + m_file.string() + ": " + what);
}

} // namespace engine
