#include "platform/services/Sound.hpp"

#include "platform/core/World.hpp"

#include <algorithm>

namespace engine {

Sound::~Sound() = default;

std::size_t Sound::cue_index(std::string_view name) {
    for (std::size_t i = 0; i < m_cues.size(); ++i)
        if (m_cues[i].name == name)
            return i;
    m_cues.push_back(Cue{std::string(name), {}, SoundBus::Effects, false, {}, -1e9});
    return m_cues.size() - 1;
}

void Sound::define(std::string_view name, SoundRecipe recipe, SoundBus bus) {
    Cue& cue = m_cues[cue_index(name)];
    cue.recipe = std::move(recipe);
    cue.bus = bus;
    cue.defined = true;
}

void Sound::send(const Cue& cue, bool loop) {
    if (m_mixer)
        m_mixer->play(cue.samples, loop ? SoundBus::Music : cue.bus, 1.0f, loop);
}

void Sound::play(std::string_view name) {
    const std::size_t index = cue_index(name);
    Cue& cue = m_cues[index];
    const double now = world().time().time;
    if (now - cue.last_played < retrigger_seconds)
        return;
    cue.last_played = now;
    m_recent.push_back(index);
    ++m_played;
    send(cue, false);
}

void Sound::play_music(std::string_view name) {
    const std::size_t index = cue_index(name);
    if (std::find(m_music.begin(), m_music.end(), index) != m_music.end())
        return;
    m_music.push_back(index);
    send(m_cues[index], true);
}

void Sound::set_bus_enabled(SoundBus bus, bool enabled) {
    m_enabled[static_cast<std::size_t>(bus)] = enabled;
    if (m_mixer)
        m_mixer->set_bus_volume(bus, enabled ? 1.0f : 0.0f);
}

Mixer& Sound::start_output(int sample_rate) {
    for (Cue& cue : m_cues)
        if (cue.defined)
            cue.samples = synthesise(cue.recipe, sample_rate);
    m_mixer = std::make_unique<Mixer>(sample_rate);
    for (std::size_t bus = 0; bus < Mixer::bus_count; ++bus)
        m_mixer->set_bus_volume(static_cast<SoundBus>(bus), m_enabled[bus] ? 1.0f : 0.0f);
    for (const std::size_t index : m_music)
        send(m_cues[index], true);
    return *m_mixer;
}

void Sound::stop_output() {
    m_mixer.reset();
}

std::vector<std::string> Sound::take_recent() {
    std::vector<std::string> names;
    names.reserve(m_recent.size());
    for (const std::size_t index : m_recent)
        names.push_back(m_cues[index].name);
    m_recent.clear();
    return names;
}

} // namespace engine
