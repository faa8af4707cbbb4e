#pragma once
// A flat-coloured UI rectangle, laid out by the RectTransform on its object. Panels are shown and hidden
// by activating their object; children draw over their parent.

#include "platform/core/Component.hpp"

namespace engine {

class Panel : public Component {
public:
    static constexpr std::string_view type_name = "Panel";

    Color color{0.0f, 0.0f, 0.0f, 0.5f};

    void reflect(Reflector& r) override;
};

} // namespace engine
