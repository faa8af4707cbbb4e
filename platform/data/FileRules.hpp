#pragma once
// Rules a data file must keep beyond its form. A level template with no player reads without a fault and
// then plays a match that can never end; the game registers what its files need, for the folders those
// files live in ("levels/") or for files that hold what such files hold (a draft anywhere), and every load
// of such a file (a run, `rebound validate`) checks them after the file has read cleanly, reporting each
// broken rule as a fault or a warning of the object it concerns.
//
//   file_rules().add("levels/", [](std::span<GameObject* const> tops, RuleReport& report) {
//       if (tops.empty())
//           report.fault(nullptr, "a level holds at least one object");
//   });
//
// A rule sees the file's objects as the load's dry run built them: fields set, nothing woken, the tree
// under an inactive holder at the origin (so world poses are the file's own).

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct ProjectSettings;

class RuleReport {
public:
    virtual ~RuleReport() = default;
    // A broken rule, on `object` (null: the file as a whole). One line, saying what to change. The file
    // is refused.
    virtual void fault(const GameObject* object, std::string message) = 0;
    // Advice: what plays but is likely not what the designer meant. The file still loads.
    virtual void warn(const GameObject* object, std::string message) = 0;
    // The project the file is read against (layer names, tags).
    virtual const ProjectSettings& project() const = 0;
};

using FileRule = std::function<void(std::span<GameObject* const> tops, RuleReport& report)>;
// Whether a rule applies to the file at `relative` (relative to the assets folder, '/' separated; for a
// file outside it, the name of the folder it lies in and its own) holding `tops`.
using FileScope = std::function<bool(std::string_view relative, std::span<GameObject* const> tops)>;

class FileRules {
public:
    // `rule` applies to every file whose path relative to the assets folder starts with `folder`.
    void add(std::string folder, FileRule rule);
    // `rule` applies to every file `scope` takes.
    void add(FileScope scope, FileRule rule);
    // The rules of the file at `relative` holding `tops`.
    std::vector<const FileRule*> for_file(std::string_view relative, std::span<GameObject* const> tops) const;

private:
    struct Entry {
        FileScope scope;
        FileRule rule;
    };
    std::vector<Entry> m_rules;
};

// The program's rules, filled once at start-up beside the component registrations.
FileRules& file_rules();

} // namespace engine
