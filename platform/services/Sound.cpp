/*
 * Keeps cues and pieces by name and passes play requests to a mixer when one exists. A cue request
 * is first checked against game time, then recorded, and only then sent to the mixer, so the
 * record is the same with or without an output. Music choice, layer switches and bus switches are
 * kept here as plain state; start_output() renders the samples, builds the mixer and replays that
 * state into it. Cues and pieces are never removed, so the indices held by recorded plays and by
 * the current piece stay valid.
 */
#include "platform/services/Sound.hpp"

#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"

#include <algorithm>

namespace engine {

Sound::~Sound() = default;

std::size_t Sound::cue_index(std::string_view name) {
    for (std::size_t i = 0; i < m_cues.size(); ++i)
        if (m_cues[i].name == name)
            return i;
    // The time far in the past lets a new cue pass the retrigger check even at game time 0.
    m_cues.push_back(Cue{std::string(name), {}, SoundBus::Effects, false, {}, -1e9});
    return m_cues.size() - 1;
}

void Sound::define(std::string_view name, SoundRecipe recipe, SoundBus bus) {
    Cue& cue = m_cues[cue_index(name)];
    cue.recipe = std::move(recipe);
    cue.bus = bus;
    cue.defined = true;
}

void Sound::define_music(std::string_view name, MusicPiece piece) {
    for (Piece& known : m_pieces)
        if (known.name == name) {
            known.music = std::move(piece);
            return;
        }
    m_pieces.push_back(Piece{std::string(name), std::move(piece), nullptr});
}

// The retrigger window runs from the last accepted play: after one at 2.00 s, a request at 2.05 s
// is dropped without extending it, and one at 2.15 s plays.
void Sound::start(std::string_view name, float pan, const glm::vec3* where) {
    const std::size_t index = cue_index(name);
    Cue& cue = m_cues[index];
    const double now = world().time().time;
    if (now - cue.last_played < retrigger_seconds)
        return;
    cue.last_played = now;
    m_recent.push_back({index, where ? *where : glm::vec3(0.0f), where != nullptr});
    ++m_played;
    if (m_mixer)
        m_mixer->play(cue.samples, cue.bus, 1.0f, pan);
}

float Sound::pan_of(const glm::vec3& where) const {
    const Camera* camera = Camera::main(world());
    const float width = static_cast<float>(world().screen_size().x);
    if (!camera || width <= 0.0f)
        return 0.0f;
    const glm::vec3 screen = camera->world_to_screen(where);
    if (screen.z <= 0.0f)
        return 0.0f;
    // On a screen 800 wide, x = 600 gives 0.5 and so a pan of 0.4; points beyond an edge stay at
    // that edge's pan.
    return pan_width * std::clamp(2.0f * screen.x / width - 1.0f, -1.0f, 1.0f);
}

const Sound::Piece* Sound::current_piece() const {
    return m_current >= 0 ? &m_pieces[static_cast<std::size_t>(m_current)] : nullptr;
}

std::string_view Sound::current_music() const {
    const Piece* piece = current_piece();
    return piece ? std::string_view(piece->name) : std::string_view();
}

// A current piece that has not been rendered stops the mixer's music, just as having no piece
// does.
void Sound::send_music() {
    if (!m_mixer)
        return;
    const Piece* piece = current_piece();
    if (piece && piece->rendered)
        m_mixer->play_piece(piece->rendered->mixer_piece());
    else
        m_mixer->stop_piece();
}

void Sound::play_music(std::string_view name) {
    // Stays -1 for an unknown name, which is also the value for no music.
    int found = -1;
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        if (m_pieces[i].name == name)
            found = static_cast<int>(i);
    if (found == m_current)
        return;
    m_current = found;
    send_music();
}

void Sound::stop_music() {
    if (m_current < 0)
        return;
    m_current = -1;
    send_music();
}

void Sound::set_music_layer(int layer, bool on) {
    // The range tests come first, as they guard the array index.
    if (layer < 0 || layer >= Mixer::layer_count || m_layers[static_cast<std::size_t>(layer)] == on)
        return;
    m_layers[static_cast<std::size_t>(layer)] = on;
    if (m_mixer)
        m_mixer->set_layer_volume(layer, on ? 1.0f : 0.0f);
}

bool Sound::music_layer(int layer) const {
    return layer >= 0 && layer < Mixer::layer_count && m_layers[static_cast<std::size_t>(layer)];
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
    InstrumentSamples instruments(sample_rate);
    for (Piece& piece : m_pieces)
        piece.rendered = std::make_unique<RenderedMusic>(piece.music, sample_rate, instruments);
    m_mixer = std::make_unique<Mixer>(sample_rate);
    for (std::size_t bus = 0; bus < Mixer::bus_count; ++bus)
        m_mixer->set_bus_volume(static_cast<SoundBus>(bus), m_enabled[bus] ? 1.0f : 0.0f);
    for (int layer = 0; layer < Mixer::layer_count; ++layer)
        m_mixer->set_layer_volume(layer, m_layers[static_cast<std::size_t>(layer)] ? 1.0f : 0.0f);
    // A piece asked for without a mixer was only noted in m_current.
    if (m_current >= 0)
        send_music();
    return *m_mixer;
}

void Sound::stop_output() {
    m_mixer.reset();
}

std::vector<std::string> Sound::take_recent() {
    std::vector<std::string> names;
    names.reserve(m_recent.size());
    for (const Play& play : m_recent)
        names.push_back(m_cues[play.cue].name);
    // m_played keeps counting, so counts held by each_played_since() callers remain usable.
    m_recent.clear();
    return names;
}

} // namespace engine
