#include "platform/core/Log.hpp"

#include <algorithm>

namespace engine {

namespace {

// Lines are kept in strings of at least this room, and a few are made at the start, so that the lines
// of a frame of play allocate nothing.
constexpr std::size_t line_room = 64;
constexpr std::size_t lines_ready = 8;

std::string_view level_prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return {};
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return {};
}

// An empty view may hold no pointer at all, which fwrite must not be given even for no bytes.
void put_text(std::FILE* out, std::string_view text) {
    if (!text.empty())
        std::fwrite(text.data(), 1, text.size(), out);
}

void put_line(std::FILE* out, std::string_view prefix, std::string_view text) {
    put_text(out, prefix);
    put_text(out, text);
    std::fputc('\n', out);
}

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

void Log::write(LogLevel level, std::string_view text) {
    ++m_written[static_cast<std::size_t>(level)];
    const std::string_view prefix = level_prefix(level);
    if (echoes(level))
        put_line(stderr, prefix, text);
    if (m_file) {
        put_line(m_file, prefix, text);
        std::fflush(m_file);
    }
    keep_recent(text);
}

bool Log::echoes(LogLevel level) const {
    switch (m_echo) {
    case Echo::Nothing:
        return false;
    case Echo::Warnings:
        return level != LogLevel::Info;
    case Echo::Everything:
        return true;
    }
    return false;
}

void Log::keep_recent(std::string_view text) {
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
