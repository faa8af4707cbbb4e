#include "platform/core/Log.hpp"

namespace engine {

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
        m_recent.emplace_back(text);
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
