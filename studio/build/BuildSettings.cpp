/*
 * Turns a platform's current define list into a new one: the six service symbols are emptied out
 * of it, the gaps are closed, and the symbols whose switches are on are appended. The order of
 * all_symbols ties the steps together, since switches() returns its pointers in that order and one
 * index serves both. Switches are read at the moment a list is generated, so they must be set,
 * from data or by switch_on, before the Generate call.
 */
#include "studio/build/BuildSettings.hpp"

namespace Morvane::Scripts {

std::string BuildSettings::GenerateDefine_iOS(std::string value) {
    return generate_define(std::move(value), GenerateDefines_iOS());
}

std::string BuildSettings::GenerateDefine_Android(std::string value) {
    return generate_define(std::move(value), GenerateDefines_Android());
}

// With "A;FLAG_GA;B" and only FLAG_AF switched on, clearing gives "A;B", the missing ";" is added,
// and the result is "A;B;FLAG_AF;".
std::string BuildSettings::generate_define(std::string value, const std::string& enabled) {
    std::string defines = ClearOldDefines(std::move(value));
    // An empty list gets no separator, so the first enabled symbol then opens the result.
    if (!defines.empty() && defines.back() != ';')
        defines += ';';
    return defines + enabled;
}

std::span<const std::string_view> BuildSettings::symbols() {
    return all_symbols;
}

bool BuildSettings::switch_on(Platform platform, std::string_view symbol) {
    // The array holds pointers to this object's own members, so writing through one sets the
    // switch itself.
    const std::array<bool*, 6> platform_switches = switches(platform);
    for (std::size_t i = 0; i < all_symbols.size(); ++i)
        if (all_symbols[i] == symbol) {
            *platform_switches[i] = true;
            return true;
        }
    return false;
}

std::string BuildSettings::ClearOldDefines(std::string value) {
    // Each pass empties one symbol wherever it occurs, duplicates included; the gaps are closed
    // once, after the last pass.
    for (std::string_view symbol : all_symbols)
        value = RemoveKey(std::move(value), symbol);
    return RemoveGarbage(std::move(value));
}

// Empties every segment equal to `key` and keeps the separators around it, so "A;FLAG_FA;B" becomes
// "A;;B" and RemoveGarbage closes the gap.
std::string BuildSettings::RemoveKey(std::string value, std::string_view key) {
    std::string kept;
    kept.reserve(value.size());
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = value.find(';', begin);
        const std::string_view segment =
            std::string_view(value).substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (segment != key)
            kept += segment;
        // The last segment has no separator after it, so the loop ends here; an empty list is one
        // empty segment and comes back empty.
        if (end == std::string::npos)
            return kept;
        kept += ';';
        // After a trailing ";" this equals the list's length, where find reports nothing and
        // substr gives an empty segment instead of throwing.
        begin = end + 1;
    }
}

// Every run of separators becomes one; a single separator at either end stays.
std::string BuildSettings::RemoveGarbage(std::string value) {
    std::string tidy;
    tidy.reserve(value.size());
    // A ";" is dropped only when the last character kept is also ";", so "A;;;B" becomes "A;B".
    for (char c : value)
        if (c != ';' || tidy.empty() || tidy.back() != ';')
            tidy += c;
    return tidy;
}

std::string BuildSettings::GenerateDefines_iOS() {
    std::string defines = symbols_on(Platform::iOS);
    log("GenerateDefines_iOS = " + defines);
    return defines;
}

std::string BuildSettings::GenerateDefines_Android() {
    std::string defines = symbols_on(Platform::Android);
    log("GenerateDefines_Android = " + defines);
    return defines;
}

std::string BuildSettings::symbols_on(Platform platform) {
    const std::array<bool*, 6> platform_switches = switches(platform);
    std::string defines;
    // Symbols come out in table order, whatever order they were switched on: FLAG_AF then FLAG_FA
    // still gives "FLAG_FA;FLAG_AF;".
    for (std::size_t i = 0; i < all_symbols.size(); ++i)
        if (*platform_switches[i]) {
            defines += all_symbols[i];
            defines += ';';
        }
    return defines;
}

// Entry i must be the switch of all_symbols[i]. Swapping two entries still compiles, but switch_on
// and symbols_on would then act on the wrong service.
std::array<bool*, 6> BuildSettings::switches(Platform platform) {
    if (platform == Platform::iOS)
        return {&iOsFaceboook, &iOsGameAnalytics, &iOsAppsFlyer, &iOsFlurry, &iOsTenjin, &iOsIronSource};
    return {&androidFaceboook, &androidGameAnalytics, &androidAppsFlyer,
            &androidFlurry,    &androidTenjin,        &androidIronSource};
}

void BuildSettings::reflect(engine::Reflector& r) {
    constexpr std::string_view built_in = "the service is built into this platform's build";
    r.field("iOs", iOs, "edit the iOS define list");
    r.field("iOsFaceboook", iOsFaceboook, built_in);
    r.field("iOsGameAnalytics", iOsGameAnalytics, built_in);
    r.field("iOsAppsFlyer", iOsAppsFlyer, built_in);
    r.field("iOsFlurry", iOsFlurry, built_in);
    r.field("iOsTenjin", iOsTenjin, built_in);
    r.field("iOsIronSource", iOsIronSource, built_in);
    r.field("android", android, "edit the Android define list");
    r.field("androidFaceboook", androidFaceboook, built_in);
    r.field("androidGameAnalytics", androidGameAnalytics, built_in);
    r.field("androidAppsFlyer", androidAppsFlyer, built_in);
    r.field("androidFlurry", androidFlurry, built_in);
    r.field("androidTenjin", androidTenjin, built_in);
    r.field("androidIronSource", androidIronSource, built_in);
}

} // namespace Morvane::Scripts
