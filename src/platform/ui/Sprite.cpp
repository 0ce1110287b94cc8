#include "platform/ui/Sprite.h"

#include <filesystem>
#include <memory>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldTable.h"

namespace platform {

namespace {

std::string At(const std::string& path, const char* key) {
    return path.empty() ? key : path + "." + key;
}

float Fraction(const Json& j, const char* key, float def, float hi, const std::string& file,
               const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > hi)
        throw ContentError(file, At(path, key),
                           std::string("a number in [0, ").append(std::to_string(hi)).append("]"));
    return it->get<float>();
}

ColorRGBA Colour(const Json& j, const char* key, ColorRGBA def, const std::string& file,
                 const std::string& path) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    ReadContext c{file, At(path, key), nullptr};
    ColorRGBA v;
    FieldCodec<ColorRGBA>::Read(v, *it, c);
    return v;
}

}  // namespace

std::unique_ptr<Sprite> Sprite::FromJson(const Json& j, const std::string& file,
                                         const std::string& path, const std::string& defaultName) {
    if (!j.is_object()) throw ContentError(file, path, "a sprite object");
    static const char* kKnown[] = {"name",        "shape",       "color", "cornerRadius",
                                   "borderWidth", "borderColor", "glyph", "glyphColor",
                                   "glyphScale",  "gridLine"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : kKnown) ok = ok || it.key() == k;
        if (!ok)
            throw ContentError(file, At(path, it.key().c_str()), "a known field (no such field)");
    }
    auto s = std::make_unique<Sprite>();
    s->name = defaultName;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            throw ContentError(file, At(path, "name"), "a non-empty string");
        s->name = it->get<std::string>();
    }
    if (s->name.empty()) throw ContentError(file, At(path, "name"), "a sprite name");
    if (auto it = j.find("shape"); it != j.end()) {
        if (!it->is_string() || !EnumFromName(it->get<std::string>(), s->shape))
            throw ContentError(file, At(path, "shape"),
                               "one of rect, roundedRect, circle, ring, grid");
    }
    s->color = Colour(j, "color", s->color, file, path);
    s->cornerRadius = Fraction(j, "cornerRadius", 0.0f, 0.5f, file, path);
    s->borderWidth = Fraction(j, "borderWidth", 0.0f, 0.5f, file, path);
    s->borderColor = Colour(j, "borderColor", s->borderColor, file, path);
    if (auto it = j.find("glyph"); it != j.end()) {
        if (!it->is_string()) throw ContentError(file, At(path, "glyph"), "a string");
        s->glyph = it->get<std::string>();
    }
    s->glyphColor = Colour(j, "glyphColor", s->glyphColor, file, path);
    s->glyphScale = Fraction(j, "glyphScale", 0.6f, 2.0f, file, path);
    s->gridLine = Fraction(j, "gridLine", 0.08f, 1.0f, file, path);
    return s;
}

namespace {
[[maybe_unused]] const bool kRegistered = Assets::RegisterLoader(
    "sprites", 10, [](Assets& assets, const Json& data, const std::string& file) {
        if (data.is_array()) {
            for (size_t i = 0; i < data.size(); ++i) {
                std::string path = std::string("[").append(std::to_string(i)).append("]");
                if (!data[i].is_object() || !data[i].contains("name"))
                    throw ContentError(file, At(path, "name"), "a sprite name");
                assets.Add(Sprite::FromJson(data[i], file, path, ""), file);
            }
        } else {
            std::string stem = std::filesystem::path(file).stem().string();
            assets.Add(Sprite::FromJson(data, file, "", stem), file);
        }
    });
}  // namespace

}  // namespace platform
