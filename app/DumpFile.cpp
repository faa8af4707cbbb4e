#include "app/DumpFile.hpp"

DumpFile::~DumpFile() {
    if (m_file)
        std::fclose(m_file);
}

bool DumpFile::open(const std::string& path) {
    m_file = std::fopen(path.c_str(), "w");
    return m_file != nullptr;
}

bool DumpFile::due(std::int64_t frame) const {
    return (m_every > 0 && frame % m_every == 0) || m_at.contains(frame);
}

bool DumpFile::write(std::int64_t frame, const nlohmann::ordered_json& dump) {
    if (frame == m_last_written)
        return true;
    m_last_written = frame;
    // Invalid UTF-8 in a string (a log line, a label) is replaced rather than aborting the dump.
    const std::string line = dump.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return std::fwrite(line.data(), 1, line.size(), m_file) == line.size() &&
           std::fputc('\n', m_file) != EOF && std::fflush(m_file) == 0;
}
