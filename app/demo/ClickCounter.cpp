/*
 * Counts calls to Press, logging each new total and rewriting the label, which start also fills so
 * that the count shows before the first press.
 */
#include "app/demo/ClickCounter.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

void ClickCounter::reflect(engine::Reflector& r) {
    r.field("label", label, "label showing \"<caption> N\"");
    r.field("caption", caption, "text before the count");
    r.field("clicks", clicks, engine::Access::State, "presses so far");
}

void ClickCounter::start() {
    show();
}

void ClickCounter::Press() {
    ++clicks;
    log(caption + " " + std::to_string(clicks));
    show();
}

void ClickCounter::show() {
    // Without a label, presses are still counted and logged.
    if (label)
        label->text = caption + " " + std::to_string(clicks);
}
