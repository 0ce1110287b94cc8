#include "platform/text/Lang.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/ReadContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/TextBuf.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

struct State {
    std::string current{Lang::kDefault};
    unsigned revision = 0;
#ifndef NDEBUG
    std::set<std::string, std::less<>> checked;      // languages compared with Japanese
    std::set<std::string, std::less<>> unknownKeys;  // keys no catalogue has, reported
#endif
};

State& S() {
    static State s;
    return s;
}

bool IsKey(std::string_view k) {
    if (k.empty()) return false;
    return std::all_of(k.begin(), k.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

#ifndef NDEBUG
// The first lookup in a language after its catalogue was read names every key it lacks.
void CheckOnce(const LangCatalog* cat, const LangCatalog* ja) {
    State& s = S();
    if (!cat || !ja || cat == ja || s.checked.count(cat->name)) return;
    s.checked.insert(cat->name);
    for (auto& [key, text] : ja->texts)
        if (!cat->Find(key))
            std::fprintf(stderr,
                         "riftrooms: content/lang/%s.json has no text for \"%s\" (shown in %s)\n",
                         cat->name.c_str(), key.c_str(), std::string(Lang::kDefault).c_str());
}
#endif

const std::string& Missing(std::string_view key) {
#ifndef NDEBUG
    State& s = S();
    auto it = s.unknownKeys.find(key);
    if (it == s.unknownKeys.end()) {
        it = s.unknownKeys.emplace(key).first;
        std::fprintf(stderr, "riftrooms: no language has a text for \"%s\"\n", it->c_str());
    }
    return *it;
#else
    // Kept for the life of the process so the returned reference stays valid; a release
    // build says nothing, and a key shows as itself.
    static std::set<std::string, std::less<>> shown;
    auto it = shown.find(key);
    if (it == shown.end()) it = shown.emplace(key).first;
    return *it;
#endif
}

template <class Out>
void FormatInto(Out& out, std::string_view pattern, std::initializer_list<std::string_view> args) {
    out.clear();
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.append(std::string_view("{"));
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t j = i + 1;
            size_t n = 0;
            while (j < pattern.size() && j < i + 4 && pattern[j] >= '0' && pattern[j] <= '9')
                n = n * 10 + static_cast<size_t>(pattern[j++] - '0');
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && n < args.size()) {
                out.append(args.begin()[n]);
                i = j + 1;
                continue;
            }
        }
        // Everything up to the next brace goes in one piece.
        size_t next = pattern.find('{', i + 1);
        if (next == std::string_view::npos) next = pattern.size();
        out.append(pattern.substr(i, next - i));
        i = next;
    }
}

struct StringOut {
    std::string& s;
    void clear() { s.clear(); }
    void append(std::string_view v) { s.append(v); }
};

}  // namespace

const std::string* LangCatalog::Find(std::string_view key) const {
    auto it = texts.find(key);
    return it == texts.end() ? nullptr : &it->second;
}

const LangCatalog* Lang::Catalog(std::string_view code) {
    return Assets::Get().Find<LangCatalog>(code);
}

const std::string& Lang::Text(std::string_view key) {
    const LangCatalog* ja = Catalog(kDefault);
    const LangCatalog* cat = S().current == kDefault ? ja : Catalog(S().current);
#ifndef NDEBUG
    CheckOnce(cat, ja);
#endif
    if (cat)
        if (const std::string* t = cat->Find(key)) return *t;
    if (ja && ja != cat)
        if (const std::string* t = ja->Find(key)) return *t;
    return Missing(key);
}

bool Lang::Has(std::string_view key) {
    const LangCatalog* ja = Catalog(kDefault);
    const LangCatalog* cat = Catalog(S().current);
    return (cat && cat->Find(key)) || (ja && ja->Find(key));
}

const std::string& Lang::current() { return S().current; }

unsigned Lang::revision() { return S().revision; }

bool Lang::SetCurrent(std::string_view code) {
    if (!Catalog(code)) return false;
    if (S().current == code) return true;
    S().current.assign(code);
    ++S().revision;
    if (World::HasCurrent()) RefreshTexts(World::Current());
    return true;
}

std::vector<std::string> Lang::Available() {
    std::vector<std::string> out;
    for (const LangCatalog* c : Assets::Get().All<LangCatalog>()) out.push_back(c->name);
    // The store keeps them in code order; Japanese leads.
    std::stable_partition(out.begin(), out.end(),
                          [](const std::string& c) { return c == kDefault; });
    return out;
}

std::string Lang::Match(std::string_view locale, const std::vector<std::string>& available) {
    // "en_US.UTF-8" and "en-GB" are English: the language part before any region or charset.
    std::string lang;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lang.empty()) return {};
    for (const std::string& a : available)
        if (a == lang) return a;
    return {};
}

void Lang::FormatText(std::string& out, std::string_view pattern,
                      std::initializer_list<std::string_view> args) {
    StringOut o{out};
    FormatInto(o, pattern, args);
}

void Lang::Format(std::string& out, std::string_view key,
                  std::initializer_list<std::string_view> args) {
    FormatText(out, Text(key), args);
}

void TextBuf::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    FormatInto(*this, Lang::Text(key), args);
}

void Lang::RefreshTexts(World& world) {
    for (GameObject* o : world.objects())
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<platform::Text*>(c.get()); t && !t->key.empty())
                t->text = Text(t->key);
}

namespace {

std::unique_ptr<LangCatalog> ReadCatalog(const Json& data, const std::string& file) {
    const ReadContext c{file, "", nullptr};
    if (!data.is_object()) c.Fail("a language catalogue object {\"name\": ..., \"texts\": {...}}");
    c.CheckKeys(data, {"name", "texts"});
    auto cat = std::make_unique<LangCatalog>();
    cat->name = std::filesystem::path(file).stem().string();
    auto name = data.find("name");
    if (name == data.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        c.Field("name").Fail("the language's own name, a non-empty string");
    cat->displayName = name->get<std::string>();
    auto texts = data.find("texts");
    if (texts == data.end() || !texts->is_object())
        c.Field("texts").Fail("an object of texts by key");
    for (auto it = texts->begin(); it != texts->end(); ++it) {
        const ReadContext f = c.Field("texts").Field(it.key());
        if (!IsKey(it.key())) f.Fail("a key of letters, digits, '.', '_' and '-'");
        if (!it->is_string()) f.Fail("a string");
        cat->texts.emplace(it.key(), it->get<std::string>());
    }
    return cat;
}

[[maybe_unused]] const bool kRegistered = Assets::RegisterLoader(
    "lang", 5, [](Assets& assets, const Json& data, const std::string& file) {
        assets.Add(ReadCatalog(data, file), file);
    });

}  // namespace

}  // namespace platform
