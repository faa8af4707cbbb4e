/*
 * Registers the studio's component classes and attaches explanatory notes to some of their fields.
 * The notes find a component and its fields by string, which the compiler cannot check against the
 * classes, so renaming a class or a field means changing its strings here too.
 */
#include "studio/RegisterStudio.hpp"

#include "platform/core/FieldNotes.hpp"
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
    // Each component class has its own line here. The qualifiers differ because the classes live
    // in different nested namespaces.
    components.add<Scripts::CurrentAPIs::MyAnalytics>();
    components.add<MyGameAnalytics>();
    components.add<CurrentAPIs::MyAppsFlyer>();
    components.add<CurrentAPIs::MyFlurry>();
    components.add<Scripts::CurrentAPIs::MyFacebookAnalytics>();
    components.add<Scripts::BuildSettings>();
    components.add<Scripts::DontDestroyOnLoad>();
    components.add<ProjectQuality>();
    components.add<switch_scenes>();
}

void register_studio_field_notes(engine::FieldNotes& notes) {
    // One wording shared by the twelve service flags; "iOs" and "android" get their own, as they
    // concern the define lists. It points to a string literal, which lives as long as the program.
    const char* flag = "the service is built into this platform's build";
    notes.add("BuildSettings", {{"iOs", "edit the iOS define list"},
                                {"iOsFaceboook", flag},
                                {"iOsGameAnalytics", flag},
                                {"iOsAppsFlyer", flag},
                                {"iOsFlurry", flag},
                                {"iOsTenjin", flag},
                                {"iOsIronSource", flag},
                                {"android", "edit the Android define list"},
                                {"androidFaceboook", flag},
                                {"androidGameAnalytics", flag},
                                {"androidAppsFlyer", flag},
                                {"androidFlurry", flag},
                                {"androidTenjin", flag},
                                {"androidIronSource", flag}});
    const char* key = "name of the setting (environment or settings.json) that holds the key, never the key";
    // The field names are the ones MyAppsFlyer::reflect() passes to the reflector. They hold
    // setting names because start() looks the values up through read_service_setting(); a key
    // typed into the field itself would be taken for a setting's name.
    notes.add("MyAppsFlyer", {{"DevKey", key}, {"AppId_iOS", key}, {"GooglePlayPackageName", key}});
    notes.add("MyFlurry", {{"FLURRY_ANDROID_API_KEY", key}, {"FLURRY_IOS_API_KEY", key}});
    notes.add("switch_scenes", {{"sceneName", "scene its button loads: a plain name of the build's scenes"}});
}

} // namespace Morvane
