/*
 * Adds the progress notice at a frame's end, unless one is already shown or the store has no
 * reports.
 */
#include "app/ProgressNoticeHost.hpp"

#include "platform/core/World.hpp"
#include "platform/storage/Prefs.hpp"

void ProgressNoticeHost::end_frame() {
    if (m_shown.get())
        return;
    const auto* store = world().find_system<engine::Prefs>();
    if (!store || !store->has_reports())
        return;
    m_shown = &world().instantiate(*m_notice, world().find_path(canvas));
}
