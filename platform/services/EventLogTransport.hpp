#pragma once
// The local event log: one JSON line per event appended to a file (events.jsonl in the user data folder).
//
// An event is whole or absent after a crash: each line goes out in one write() on a descriptor opened with
// O_APPEND, and a write that fails part way is cut back off the file. A line left unfinished by a power cut
// (no newline at the end of the file) is cut off when the log is next opened. The file is created
// readable and writable by its owner only.
//
// Opening waits for the first event; a log that cannot be opened or written is reported once, and every
// send then fails, which the clients read as "not delivered".

#include "platform/core/Log.hpp"
#include "platform/services/AnalyticsTransport.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class EventLogTransport final : public AnalyticsTransport {
public:
    static constexpr std::string_view file_name = "events.jsonl";
    using Reporter = std::function<void(std::string_view line)>;

    // `report` receives the one line about the first fault; it must stay callable while the transport
    // lives.
    EventLogTransport(std::filesystem::path file, Reporter report);
    // The event log of the user data folder, reporting to `log` (which must outlive it); null, after one
    // line in `log`, when there is no user data folder.
    static std::shared_ptr<EventLogTransport> in_user_data_folder(Log& log);
    EventLogTransport(const EventLogTransport&) = delete;
    EventLogTransport& operator=(const EventLogTransport&) = delete;
    ~EventLogTransport() override;

    bool send(const AnalyticsEvent& event) override;
    const std::filesystem::path& file() const { return m_file; }

private:
    bool open();
    void cut_unfinished_line();
    bool append(const std::string& line);
    void report_fault(const std::string& what);

    std::filesystem::path m_file;
    Reporter m_report;
    int m_fd = -1;
    bool m_reported = false;
};

} // namespace engine
