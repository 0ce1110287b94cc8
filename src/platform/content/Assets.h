#pragma once
// The asset store: everything under content/, read once per process.
//
// Layout of a content folder:
//   templates/**/*.json   template objects (one object or an array of objects each)
//   scenes/*.json         scenes, by file name without extension ("scene0", "arena")
//   <kind>/**/*.json      data assets read by the loader registered for that folder
//                         (audio recipes, animator controllers, sprites, ...)
// Loaders run in ascending order of their priority, templates after all loaders, so
// template fields can name data assets and other templates.
//
// Template object format:
//   { "name": "Knight", "base": "UnitBase", "resource": "unit/knight",
//     "tag": "unit", "layer": 8, "active": true,
//     "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//     "components": [ { "type": "UnitBace", "hp": 100 }, ... ],   (optional
//                    "enabled": false starts a component disabled; clones copy the flag)
//     "children": [ { "name": "Body", ... } ] }
// "base" names another template: its tree is taken and this one's keys override it;
// components merge by "type" (the first of that type; failing that, the one of the nearest
// base class, so {"type": "GoblinArcher"} takes the fields of a base's {"type": "UnitBace"}
// and stays a GoblinArcher), children by "name"; others append.
// "resource" is an extra lookup name (Load("effect/explosion")).
// Layers may be given by number or by name (see Layers).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Json.h"

namespace platform {

class GameObject;
class World;

class Assets {
public:
    using Loader = std::function<void(Assets&, const Json& data, const std::string& file)>;

    static Assets& Get();
    /// Registers a loader for content/<folder>/**.json (static registration is fine).
    static bool RegisterLoader(const std::string& folder, int priority, Loader loader);

    /// Reads a content folder. Throws ContentError on bad content. May be called for
    /// several folders (tests add fixtures); names must stay unique across them.
    void LoadFolder(const std::string& dir);
    /// Runs the loaders registered for `folder` on one file's data, as LoadFolder would
    /// for a folder holding that file alone (tests and the fuzz harnesses).
    void LoadData(const std::string& folder, const Json& data, const std::string& file);
    /// Adds templates from JSON (tests and the scenario runner).
    void AddTemplates(const Json& objects, const std::string& file);
    /// A mark of the templates added so far; ForgetTemplatesSince(mark) removes every
    /// template added after it, so a run that brings its own templates leaves the store as
    /// it found it (the scenario runner, the fuzz harnesses).
    size_t TemplateMark() const { return templateObjects_.size(); }
    void ForgetTemplatesSince(size_t mark);
    /// Forgets everything (tests).
    void Clear();
    /// $RIFTROOMS_CONTENT when set; else the first folder named content beside the
    /// executable, one folder above it, or in ../share/riftrooms; else ./content.
    static std::string DefaultContentDir();
    /// Loads DefaultContentDir() once per process.
    static void EnsureDefaultContent();

    /// Template object by its name or resource name; nullptr when missing.
    GameObject* Load(std::string_view name) const;
    std::vector<std::string> TemplateNames() const;
    /// The resolved JSON tree of a template (its base merged in); nullptr when missing.
    const Json* TemplateJson(std::string_view name) const;

    void Add(std::unique_ptr<Asset> asset, const std::type_info& type, const std::string& file);
    template <class T>
    void Add(std::unique_ptr<T> asset, const std::string& file) {
        Add(std::unique_ptr<Asset>(std::move(asset)), typeid(T), file);
    }
    template <class T>
    const T* Find(std::string_view name) const {
        return static_cast<const T*>(FindAny(name, typeid(T)));
    }
    const Asset* FindAny(std::string_view name, const std::type_info& type) const;
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        auto it = assets_.find(std::type_index(typeid(T)));
        if (it != assets_.end())
            for (auto& [n, a] : it->second) out.push_back(static_cast<const T*>(a.get()));
        return out;
    }

    /// Scene data by name ("scene0"); nullptr when missing.
    const Json* Scene(std::string_view name) const;
    void AddScene(const std::string& name, Json data);

private:
    Assets() = default;
    void BuildTemplates(const std::vector<std::pair<Json, std::string>>& raw);

    std::map<std::type_index, std::map<std::string, std::unique_ptr<Asset>, std::less<>>> assets_;
    std::map<std::string, GameObject*, std::less<>> templates_;  // by name and resource
    std::map<std::string, Json, std::less<>> templateJson_;      // resolved, by name
    std::vector<std::unique_ptr<GameObject>> templateObjects_;
    std::map<std::string, Json, std::less<>> scenes_;
    std::map<std::string, std::string, std::less<>> assetFiles_;  // name -> file, for errors
};

/// Layer names ("Default" 0, "UI" 5, "unit"... as the game defines them).
class Layers {
public:
    static void SetName(int layer, std::string name);
    /// -1 when unknown.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    /// Bit mask of the named layers (unknown names are ignored).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
