#pragma once
// Demo: counts the presses of a button bound to its Press method and shows them on a label.
//   "onClick": [{ "target": "Counter", "call": "Press" }]

#include "platform/core/Component.hpp"

#include <string>

namespace engine {
class Text;
} // namespace engine

class ClickCounter : public engine::Component {
public:
    static constexpr std::string_view type_name = "ClickCounter";

    engine::Text* label = nullptr;
    std::string caption = "Clicks:";
    int clicks = 0;

    void Press();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    void show();
};
