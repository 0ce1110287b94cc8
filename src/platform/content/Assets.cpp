/*
 * Loads a content folder into name tables and answers lookups from them. Registered loaders run
 * first, then all template files are built as one batch, then scenes are stored as raw JSON. A
 * template goes from raw JSON through base merging to an object shell, and its fields are read
 * once every shell of the batch exists. templateObjects_ owns the objects, while templates_ only
 * points to them, so entries must leave both together. The layer name table at the end is
 * independent of the rest.
 */
#include "platform/content/Assets.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/GameObject.h"

namespace fs = std::filesystem;

namespace platform {

namespace {
struct LoaderEntry {
    std::string folder;
    int priority;
    Assets::Loader loader;
};
// Created on the first call, so a loader registered during static initialisation finds the list
// ready.
std::vector<LoaderEntry>& Loaders() {
    static std::vector<LoaderEntry> l;
    return l;
}

Json ReadJsonFile(const fs::path& path, const std::string& shown) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(shown, "", "a readable file");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return JsonText::Parse(ss.str());
    } catch (const JsonTextError& e) {
        // Rethrown as a ContentError so that bad syntax, like a bad field, is reported with the
        // file it came from.
        throw ContentError(shown, "", "valid JSON (" + e.reason() + ")");
    }
}

std::vector<LoaderEntry> LoadersInOrder() {
    // Sorts a copy and leaves the registered list in its own order. Lower priority runs first,
    // equal priorities go by folder name, and loaders equal in both keep their registration order.
    std::vector<LoaderEntry> loaders = Loaders();
    std::stable_sort(
        loaders.begin(), loaders.end(), [](const LoaderEntry& a, const LoaderEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.folder < b.folder;
        });
    return loaders;
}

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    // A missing folder counts as an empty one, so content need not have a folder for every loader.
    if (!fs::is_directory(dir)) return files;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Sorted so the load order (and every error) is the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

Assets& Assets::Get() {
    static Assets a;
    return a;
}

bool Assets::RegisterLoader(const std::string& folder, int priority, Loader loader) {
    Loaders().push_back({folder, priority, std::move(loader)});
    return true;
}

std::string Assets::DefaultContentDir() {
    if (const char* e = std::getenv("RIFTROOMS_CONTENT"); e && *e) return e;
    // Beside the executable (a build folder links its content there), one folder up (the
    // tests and benchmarks of a build folder), or the installed data folder.
    std::error_code ec;
    // Where this link cannot be read, ec is set instead of an exception thrown, and the result is
    // "content" under the working directory. For /opt/app/bin/game the candidates are
    // /opt/app/bin/content, /opt/app/content and /opt/app/share/riftrooms/content, in that order.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        for (const fs::path& c : {dir / "content", dir.parent_path() / "content",
                                  dir.parent_path() / "share" / "riftrooms" / "content"})
            if (fs::is_directory(c, ec)) return c.string();
    }
    return "content";
}

void Assets::EnsureDefaultContent() {
    static bool loaded = false;
    if (loaded) return;
    Get().LoadFolder(DefaultContentDir());
    // Set only after LoadFolder returns, so a load that throws does not count as done.
    loaded = true;
}

void Assets::LoadFolder(const std::string& dirName) {
    fs::path dir(dirName);
    if (!fs::is_directory(dir)) throw ContentError(dirName, "", "a content folder");
    for (auto& l : LoadersInOrder())
        for (auto& f : JsonFilesUnder(dir / l.folder)) {
            std::string shown = fs::relative(f, dir).generic_string();
            l.loader(*this, ReadJsonFile(f, shown), shown);
        }

    // Gathered from all files before building, so a template can use a base from a file that sorts
    // after its own.
    std::vector<std::pair<Json, std::string>> raw;
    for (auto& f : JsonFilesUnder(dir / "templates")) {
        std::string shown = fs::relative(f, dir).generic_string();
        Json j = ReadJsonFile(f, shown);
        if (j.is_array()) {
            for (auto& e : j) raw.push_back({e, shown});
        } else {
            raw.push_back({std::move(j), shown});
        }
    }
    BuildTemplates(raw);

    for (auto& f : JsonFilesUnder(dir / "scenes")) {
        std::string shown = fs::relative(f, dir).generic_string();
        Json j = ReadJsonFile(f, shown);
        if (!j.is_object()) throw ContentError(shown, "", "a scene object");
        AddScene(f.stem().string(), std::move(j));
    }
}

// Runs every loader registered for the folder on data already in memory; a folder without a loader
// is silently ignored.
void Assets::LoadData(const std::string& folder, const Json& data, const std::string& file) {
    for (auto& l : LoadersInOrder())
        if (l.folder == folder) l.loader(*this, data, file);
}

// mark is an earlier size of templateObjects_; all objects added since then go, along with each
// name that leads to them.
void Assets::ForgetTemplatesSince(size_t mark) {
    if (mark >= templateObjects_.size()) return;
    std::set<const GameObject*> gone;
    for (size_t i = mark; i < templateObjects_.size(); ++i) gone.insert(templateObjects_[i].get());
    for (auto it = templates_.begin(); it != templates_.end();) {
        // Matched by object rather than by name, so a template's resource name is removed as well
        // as its own.
        if (gone.count(it->second)) {
            templateJson_.erase(it->first);
            it = templates_.erase(it);
        } else {
            ++it;
        }
    }
    // Newest first, so no child outlives the list entry of its parent.
    while (templateObjects_.size() > mark) templateObjects_.pop_back();
}

void Assets::AddTemplates(const Json& objects, const std::string& file) {
    std::vector<std::pair<Json, std::string>> raw;
    if (objects.is_array())
        for (auto& e : objects) raw.push_back({e, file});
    else
        raw.push_back({objects, file});
    BuildTemplates(raw);
}

void Assets::BuildTemplates(const std::vector<std::pair<Json, std::string>>& raw) {
    // 1. Index the raw trees by name.
    std::map<std::string, std::pair<const Json*, std::string>> byName;
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto& [j, file] = raw[i];
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
            throw ContentError(file, "name", "a template object with a name");
        std::string n = j["name"].get<std::string>();
        if (byName.count(n) || templates_.count(n))
            throw ContentError(file, "name", "a unique template name (\"" + n + "\" is taken)");
        // Holds a pointer into raw, which must therefore stay unchanged until the bases are
        // resolved.
        byName[n] = {&j, file};
    }
    // 2. Resolve bases (bases may be earlier templates or ones in this batch).
    std::map<std::string, Json> resolved;
    // Works recursively and stores each result, so a base shared by several templates is merged
    // once. The returned references stay valid while more results are added, because inserting
    // into a std::map does not move its elements.
    std::function<const Json&(const std::string&, std::set<std::string>&)> resolve =
        [&](const std::string& n, std::set<std::string>& seen) -> const Json& {
        if (auto it = resolved.find(n); it != resolved.end()) return it->second;
        auto& [j, file] = byName.at(n);
        if (!j->contains("base")) return resolved[n] = *j;
        const Json& b = (*j)["base"];
        if (!b.is_string()) throw ContentError(file, "base", "a template name");
        std::string bn = b.get<std::string>();
        // If A is based on B and B on A, resolving A starts with {A}, adds B, then meets A again
        // and throws here. Without this the recursion would not end.
        if (seen.count(bn)) throw ContentError(file, "base", "no cycle of bases (\"" + bn + "\")");
        seen.insert(bn);
        const Json* baseJson = nullptr;
        if (byName.count(bn))
            baseJson = &resolve(bn, seen);
        else if (auto it = templateJson_.find(bn); it != templateJson_.end())
            baseJson = &it->second;
        if (!baseJson) throw ContentError(file, "base", "an existing template (\"" + bn + "\")");
        Json merged = ObjectBuilder::Merge(*baseJson, *j);
        // Set again after the merge, so the result carries this template's name whatever the base
        // contributed.
        merged["name"] = n;
        return resolved[n] = std::move(merged);
    };
    for (auto& [n, v] : byName) {
        // A fresh set for each starting template: two templates sharing a base are not a cycle.
        std::set<std::string> seen{n};
        resolve(n, seen);
    }
    // 3. Build every shell before reading fields, so templates can name each other.
    struct Built {
        GameObject* root;
        std::vector<ObjectBuilder::Pending> pending;
        std::string file;
    };
    std::vector<Built> built;
    // A batch with an error leaves nothing behind: the names it registered are removed.
    size_t objectsBefore = templateObjects_.size();
    std::vector<std::string> added;
    try {
        for (auto& [n, j] : resolved) {
            const std::string& file = byName[n].second;
            // A copy, because the resource key is taken out below while the resolved tree stays as
            // it was.
            Json tree = j;
            std::string resource;
            if (tree.contains("resource")) {
                if (!tree["resource"].is_string())
                    throw ContentError(file, "resource", "a resource name");
                resource = tree["resource"].get<std::string>();
                tree.erase("resource");
            }
            Built b{nullptr, {}, file};
            b.root =
                ObjectBuilder::BuildShell(nullptr, tree, file, "", b.pending, &templateObjects_);
            templates_[n] = b.root;
            added.push_back(n);
            if (!resource.empty()) {
                // The resource name is a second key to the same object. One that already leads to
                // another object is an error; one equal to the template's own name passes.
                if (templates_.count(resource) && templates_[resource] != b.root)
                    throw ContentError(file, "resource", "a unique resource name");
                templates_[resource] = b.root;
                added.push_back(resource);
            }
            // Stored with its base already merged in, so a later batch can build on it without
            // resolving the chain again.
            templateJson_[n] = std::move(tree);
            built.push_back(std::move(b));
        }
        // A second pass, so a field can refer to a template that comes later in name order.
        for (auto& b : built) ObjectBuilder::ReadFields(b.root, b.pending, b.file);
    } catch (...) {
        for (auto& n : added) {
            templates_.erase(n);
            templateJson_.erase(n);
        }
        // Also drops objects of a shell that failed halfway and never got a name.
        templateObjects_.resize(objectsBefore);
        throw;
    }
}

// Pointers handed out earlier by Load, FindAny, Scene or TemplateJson dangle after this.
// Registered loaders stay, so a folder can be loaded again.
void Assets::Clear() {
    assets_.clear();
    templates_.clear();
    templateJson_.clear();
    // Children are owned by the same list; detach first so no destructor walks a freed
    // parent.
    templateObjects_.clear();
    scenes_.clear();
    assetFiles_.clear();
}

GameObject* Assets::Load(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

const Json* Assets::TemplateJson(std::string_view name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) return nullptr;
    // The JSON is filed under the template's own name only, so a lookup by resource name goes
    // through the object to reach it.
    auto j = templateJson_.find(it->second->name());
    return j == templateJson_.end() ? nullptr : &j->second;
}

std::vector<std::string> Assets::TemplateNames() const {
    std::vector<std::string> n;
    // Read from the JSON table, since templates_ would also list resource names.
    for (auto& [k, v] : templateJson_) n.push_back(k);
    return n;
}

void Assets::Add(std::unique_ptr<Asset> asset, const std::type_info& type,
                 const std::string& file) {
    // One table per type, so assets of different types may share a name. assetFiles_ is keyed by
    // name alone and then keeps the file added last.
    auto& table = assets_[std::type_index(type)];
    if (table.count(asset->name))
        throw ContentError(file, "name", "a unique asset name (\"" + asset->name + "\" is taken)");
    assetFiles_[asset->name] = file;
    std::string n = asset->name;
    table[n] = std::move(asset);
}

const Asset* Assets::FindAny(std::string_view name, const std::type_info& type) const {
    // The exact type is looked up: asking for a base class does not find assets added under a
    // derived one.
    auto t = assets_.find(std::type_index(type));
    if (t == assets_.end()) return nullptr;
    auto it = t->second.find(name);
    return it == t->second.end() ? nullptr : it->second.get();
}

const Json* Assets::Scene(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

// A second scene of the same name replaces the first, unlike templates and assets, where a taken
// name throws.
void Assets::AddScene(const std::string& name, Json data) { scenes_[name] = std::move(data); }

// ---------------------------------------------------------------- layers

namespace {
// Slots not set here stay empty, which marks a layer as unnamed.
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

// Numbers outside 0..31 are ignored.
void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}
// Unnamed slots never match, and if two layers share a name the lower number wins.
int Layers::NameToLayer(std::string_view name) {
    auto& n = LayerNames();
    for (size_t i = 0; i < n.size(); ++i)
        if (!n[i].empty() && n[i] == name) return static_cast<int>(i);
    return -1;
}
const std::string& Layers::LayerToName(int layer) {
    // Static, so the reference returned for a number out of range stays valid after the call.
    static const std::string empty;
    return layer >= 0 && layer < 32 ? LayerNames()[static_cast<size_t>(layer)] : empty;
}
// Unknown names add no bit. With the built-in names, "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

}  // namespace platform
