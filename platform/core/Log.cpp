#include "platform/core/Log.hpp"

#include <algorithm>

namespace engine {

namespace {

// Lines are kept in strings of at least this room, and a few are made at the start, so that the lines
// of a frame of play allocate nothing.
constexpr std::size_t line_room = 64;
constexpr std::size_t lines_ready = 8;

} // namespace

Log::Log() {
    m_recent.reserve(lines_ready);
    m_spare.resize(lines_ready);
    for (std::string& spare : m_spare)
        spare.reserve(line_room);
}

Log::~Log() {
    if (m_file)
        std::fclose(m_file);
}

void Log::line(std::string_view text) {
    if (m_echo) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (m_file) {
        std::fwrite(text.data(), 1, text.size(), m_file);
        std::fputc('\n', m_file);
        std::fflush(m_file);
    }
    if (m_spare.empty()) {
        m_recent.emplace_back().reserve(std::max(line_room, text.size()));
        m_recent.back().assign(text);
        return;
    }
    m_recent.push_back(std::move(m_spare.back()));
    m_spare.pop_back();
    m_recent.back().assign(text);
}

bool Log::open_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file)
        return false;
    if (m_file)
        std::fclose(m_file);
    m_file = file;
    return true;
}

void Log::clear_recent() {
    for (std::string& text : m_recent)
        m_spare.push_back(std::move(text));
    m_recent.clear();
}

std::vector<std::string> Log::take_recent() {
    std::vector<std::string> taken;
    taken.swap(m_recent);
    return taken;
}

} // namespace engine
