/*
 * Hands nine component types to the component registry, one add per class; the method registry is
 * taken but left untouched. A new studio component needs its own line here before a scene file can
 * name it.
 */
#include "studio/RegisterStudio.hpp"

#include "platform/core/Registry.hpp"
#include "studio/analytics/MyAnalytics.hpp"
#include "studio/analytics/MyAppsFlyer.hpp"
#include "studio/analytics/MyFacebookAnalytics.hpp"
#include "studio/analytics/MyFlurry.hpp"
#include "studio/analytics/MyGameAnalytics.hpp"
#include "studio/build/BuildSettings.hpp"
#include "studio/scenes/DontDestroyOnLoad.hpp"
#include "studio/scenes/ProjectQuality.hpp"
#include "studio/scenes/switch_scenes.hpp"

namespace Morvane {

// No studio call is bound from data: the launcher adds its click listener in code.
void register_studio_components(engine::ComponentRegistry& components, engine::MethodRegistry&) {
    components.add<Scripts::CurrentAPIs::MyAnalytics>();
    // MyGameAnalytics, like switch_scenes below, is declared at global scope; unqualified lookup
    // from inside Morvane still finds it.
    components.add<MyGameAnalytics>();
    components.add<CurrentAPIs::MyAppsFlyer>();
    components.add<CurrentAPIs::MyFlurry>();
    components.add<Scripts::CurrentAPIs::MyFacebookAnalytics>();
    components.add<Scripts::BuildSettings>();
    components.add<Scripts::DontDestroyOnLoad>();
    components.add<ProjectQuality>();
    components.add<switch_scenes>();
}

} // namespace Morvane
