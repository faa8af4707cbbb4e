#pragma once
// Brings the progress notice (its own template, scenes/progress-notice.json) into the loaded scene while
// the store has something to tell the player, under the scene's "UI" object where it has one; the
// notice's component then shows it at a calm moment. A scene loaded while the store has nothing to tell
// gets nothing, so its objects and its dumps stay as they are. One notice a scene at most: the scene's
// next load takes it away with the rest.

#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/System.hpp"

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
}

class ProgressNoticeHost final : public engine::System {
public:
    static constexpr std::string_view template_file = "scenes/progress-notice.json";
    static constexpr std::string_view canvas = "UI"; // the scenes' UI root, where the notice goes

    ProgressNoticeHost(engine::World& world, std::shared_ptr<const engine::Prefab> notice)
        : System(world), m_notice(std::move(notice)) {}

    // After the frame's scene load, so a new scene gets its notice before its first frame.
    void end_frame() override;

private:
    std::shared_ptr<const engine::Prefab> m_notice;
    engine::Ref<engine::GameObject> m_shown; // the copy in the loaded scene, if any
};
