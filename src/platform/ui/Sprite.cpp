/*
 * Turns sprite JSON into Sprite assets. A static initialiser registers a loader for "sprites",
 * which accepts one object or an array and sends each record through FromJson before handing it to
 * Assets along with its source file. FromJson checks fields as it reads them, using a context that
 * carries file and path so that errors point at the bad field.
 */
#include "platform/ui/Sprite.h"

#include <filesystem>
#include <memory>

#include "platform/content/Assets.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldTable.h"

namespace platform {

namespace {

// A missing key returns def without a range check. A present value must lie in 0..hi, both ends
// included; for hi 0.5 the message reads "a number in [0, 0.500000]".
float Fraction(const Json& j, const char* key, float def, float hi, const ReadContext& c) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > hi)
        c.Field(key).Fail(std::string("a number in [0, ").append(std::to_string(hi)).append("]"));
    return it->get<float>();
}

ColorRGBA Colour(const Json& j, const char* key, ColorRGBA def, const ReadContext& c) {
    auto it = j.find(key);
    return it == j.end() ? def : ReadValue<ColorRGBA>(*it, c.Field(key));
}

}  // namespace

std::unique_ptr<Sprite> Sprite::FromJson(const Json& j, const std::string& file,
                                         const std::string& path, const std::string& defaultName) {
    const ReadContext c{file, path, nullptr};
    if (!j.is_object()) c.Fail("a sprite object");
    // Checking keys first reports a misspelt one instead of silently leaving its default in place.
    c.CheckKeys(j, {"name", "shape", "color", "cornerRadius", "borderWidth", "borderColor", "glyph",
                    "glyphColor", "glyphScale", "gridLine"});
    auto s = std::make_unique<Sprite>();
    s->name = defaultName;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            c.Field("name").Fail("a non-empty string");
        s->name = it->get<std::string>();
    }
    // Reached with an empty name only when the record has none and defaultName is empty too.
    if (s->name.empty()) c.Field("name").Fail("a sprite name");
    if (auto it = j.find("shape"); it != j.end()) {
        if (!it->is_string() || !EnumFromName(it->get<std::string>(), s->shape))
            c.Field("shape").Fail("one of rect, roundedRect, circle, ring, grid");
    }
    s->color = Colour(j, "color", s->color, c);
    s->cornerRadius = Fraction(j, "cornerRadius", 0.0f, 0.5f, c);
    s->borderWidth = Fraction(j, "borderWidth", 0.0f, 0.5f, c);
    s->borderColor = Colour(j, "borderColor", s->borderColor, c);
    if (auto it = j.find("glyph"); it != j.end()) {
        if (!it->is_string()) c.Field("glyph").Fail("a string");
        s->glyph = it->get<std::string>();
    }
    s->glyphColor = Colour(j, "glyphColor", s->glyphColor, c);
    // The defaults passed here repeat the member initialisers in the class, so change both
    // together. The colours avoid this by passing the member's current value.
    s->glyphScale = Fraction(j, "glyphScale", 0.6f, 2.0f, c);
    s->gridLine = Fraction(j, "gridLine", 0.08f, 1.0f, c);
    return s;
}

namespace {
// The constant exists for its side effect: initialising it registers the loader.
[[maybe_unused]] const bool kRegistered = Assets::RegisterLoader(
    "sprites", 10, [](Assets& assets, const Json& data, const std::string& file) {
        if (data.is_array()) {
            for (size_t i = 0; i < data.size(); ++i) {
                const std::string path = ReadContext::Element("", i);
                // One file name cannot name several sprites, so array records must bring their
                // own.
                if (!data[i].is_object() || !data[i].contains("name"))
                    throw ContentError(file, ReadContext::Join(path, "name"), "a sprite name");
                assets.Add(Sprite::FromJson(data[i], file, path, ""), file);
            }
        } else {
            // The stem drops the directory and last extension: "sprites/ButtonRound.json" gives
            // "ButtonRound".
            std::string stem = std::filesystem::path(file).stem().string();
            assets.Add(Sprite::FromJson(data, file, "", stem), file);
        }
    });
}  // namespace

}  // namespace platform
