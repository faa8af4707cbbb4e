#pragma once
// The --dump file: JSON lines, one state dump after each frame of --dump-at, after every K-th frame with
// --dump-every K, and one after the last frame (never two of one frame).

#include "platform/data/StateDump.hpp"

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

class DumpFile {
public:
    DumpFile(std::int64_t every, const std::vector<std::int64_t>& at)
        : m_every(every), m_at(at.begin(), at.end()) {}
    DumpFile(const DumpFile&) = delete;
    DumpFile& operator=(const DumpFile&) = delete;
    ~DumpFile();

    // Opens (truncates) the file; false when it cannot.
    bool open(const std::string& path);

    bool due(std::int64_t frame) const;
    // Writes one line unless this frame was written already; false when the write failed.
    bool write(std::int64_t frame, const nlohmann::ordered_json& dump);

private:
    std::int64_t m_every = 0;
    std::set<std::int64_t> m_at;
    std::int64_t m_last_written = -1;
    std::FILE* m_file = nullptr;
};
