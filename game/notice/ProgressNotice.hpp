#pragma once
// The notice that tells the player, in plain words, what happened to their saved progress: a store set
// aside (and where the old file was kept), one that cannot be opened, a save that failed. It comes in a
// template of its own (scenes/progress-notice.json) that the app puts into a scene only while the store
// has something to tell, so a scene that has nothing to tell holds nothing of it.
//
// The card shows while one of the scene's `showOver` panels is on screen (the title, the start panel, the
// pause panel), never over play, and takes the store's reports as it shows them, so each is told once. OK
// ("Dismiss") hides it, and so does play going on; a report that comes later shows at the next of those
// panels.

#include "platform/core/Component.hpp"

#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class MethodRegistry;
class Text;
struct StoreReport;
} // namespace engine

class ProgressNotice : public engine::Component {
public:
    static constexpr std::string_view type_name = "ProgressNotice";

    engine::GameObject* card = nullptr;
    engine::Text* message = nullptr;
    std::vector<std::string> showOver;
    int columns = 34;

    void Dismiss();

    // The player's words for `reports`, lines broken at `columns` characters.
    static std::string words_for(const std::vector<engine::StoreReport>& reports, int columns);

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;

private:
    bool calm() const; // one of the showOver panels is on screen
};

void register_notice_components(engine::ComponentRegistry& components, engine::MethodRegistry& methods);
