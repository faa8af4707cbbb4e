#pragma once
// A component that records its callbacks, for tests of the frame and of lifetimes.

#include "platform/core/World.hpp"

#include <string>
#include <vector>

namespace test {

// The shared list every probe appends "label:callback" to.
using Journal = std::vector<std::string>;

class Probe : public engine::Component {
public:
    static constexpr std::string_view type_name = "Probe";

    Probe(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    std::function<void(Probe&)> on_start; // optional extra work inside start()
    std::function<void(Probe&)> on_update;

protected:
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override {
        note("start");
        if (on_start)
            on_start(*this);
    }
    void update() override {
        note("update");
        if (on_update)
            on_update(*this);
    }
    void late_update() override { note("late"); }
    void fixed_update() override { note("fixed"); }
    void on_destroy() override { note("destroy"); }

private:
    void note(const char* what) { m_journal.push_back(m_label + ":" + what); }

    Journal& m_journal;
    std::string m_label;
};

// Same as Probe, but running before the default execution order.
class EarlyProbe : public Probe {
public:
    static constexpr std::string_view type_name = "EarlyProbe";
    static constexpr int execution_order = -100;
    using Probe::Probe;
};

} // namespace test
