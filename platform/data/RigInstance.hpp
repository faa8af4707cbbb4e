#pragma once
// A rig is a template file of objects that many files share (the arena, a character with its marker). An
// entry of a file's "objects" or "children" list places a rig's objects there and changes what differs:
//
//   {"instance": "rigs/arena.json", "name": "Arena",
//    "overrides": {"Pitch": {"MeshRenderer": {"materials": [{"color": [0.3, 0.55, 0.4, 1]}]}},
//                  "Player/Model": {"position": [0, -1.1, 0]}}}
//
// The instance stands for the rig's objects, in the rig's order, exactly as if they were written there;
// "name" names the instance in faults (the rig file's stem when absent). An override names an object of
// the rig by its path of names and changes any of its fields: "name", "tag", "layer", "active",
// "position", "euler" and "scale" are replaced; a key naming a component merges into that component's
// fields (a value replaces the rig's, an object merges key by key, null removes the field; a component
// the rig lacks is added, null removes one); "components" does the same for several by type.
//
// A fault or warning about an object from a rig names the instance in the file and the object's place in
// the rig ("levels/a.json: /objects/0 (Arena): rigs/arena.json: /objects/3 (WallLeft): ..."); one about a
// value an override set points at the override instead.

#include "platform/data/DataError.hpp"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class ReadContext;

// Whether a list entry is an instance of a rig (an object holding "instance").
bool is_rig_instance(const nlohmann::json& entry);

// Where the objects of the instances met while reading one file came from, so that faults found at their
// pointers can be told in the file's own terms. The pointers the objects of an instance get while the
// file is read lead through the instance into the rig and only have meaning here.
class RigPlaces {
public:
    // The rig's objects with the instance's overrides applied, to be read in place of the entry at
    // `pointer`, under the pointer `objects_pointer` returns; null after reporting the entry's faults to
    // `context`. `rig` is the rig file's parsed document, `file` its path in the assets folder.
    std::shared_ptr<const nlohmann::json> expand(const nlohmann::json& entry, const std::string& pointer,
                                                 std::shared_ptr<const nlohmann::json> rig,
                                                 const std::string& file, ReadContext& context);
    // The pointer of the "objects" list the last expanded instance's objects are read under.
    const std::string& objects_pointer() const { return m_objects_pointer; }

    // Rewrites `error` of a file whose pointer leads into a rig: to the override that set the value, or to
    // the instance's pointer with the place inside the rig. Errors at the file's own pointers are kept.
    void place(DataError& error) const;

private:
    void alias(std::string in_rig, std::string in_file);

    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> m_rigs; // by file
    std::map<std::string, std::string, std::less<>> m_aliases; // a rig value's pointer -> its override's
    std::string m_objects_pointer;
};

} // namespace engine
