/*
 * Resolves a property name against the built-in members first and falls back to two maps, one for
 * colours and one for floats, that keep whatever else is set. A built-in name passed to the setter
 * of the other type lands in a map: SetFloat with "_Color" stores an extra float and leaves the
 * tint alone.
 */
#include "platform/gfx/Material.h"

namespace platform {

void Material::SetColor(std::string_view name, ColorRGBA c) {
    if (name == "_Color")
        color = c;
    else if (name == "_FlatRimColor")
        flatRimColor = c;
    else if (name == "_OutlineColor")
        outlineColor = c;
    else if (auto it = extraColors_.find(name); it != extraColors_.end())
        it->second = c;
    else
        extraColors_.emplace(std::string(name), c);
}

// "_Alpha" writes into color.a, so a later SetColor of "_Color" replaces it with that colour's own
// alpha.
void Material::SetFloat(std::string_view name, float v) {
    if (name == "_FlatRimSize")
        flatRimSize = v;
    else if (name == "_OutlineWidth")
        outlineWidth = v;
    else if (name == "_Alpha")
        color.a = v;
    else if (auto it = extraFloats_.find(name); it != extraFloats_.end())
        it->second = v;
    else
        extraFloats_.emplace(std::string(name), v);
}

ColorRGBA Material::GetColor(std::string_view name) const {
    if (name == "_Color") return color;
    if (name == "_FlatRimColor") return flatRimColor;
    if (name == "_OutlineColor") return outlineColor;
    auto it = extraColors_.find(name);
    return it != extraColors_.end() ? it->second : ColorRGBA{0, 0, 0, 0};
}

float Material::GetFloat(std::string_view name) const {
    if (name == "_FlatRimSize") return flatRimSize;
    if (name == "_OutlineWidth") return outlineWidth;
    if (name == "_Alpha") return color.a;
    auto it = extraFloats_.find(name);
    return it != extraFloats_.end() ? it->second : 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
    // A built-in added to the setters and getters must be added here too, or it reads as absent.
    static constexpr std::string_view kBuiltIn[] = {
        "_Color", "_Alpha", "_FlatRimColor", "_FlatRimSize", "_OutlineColor", "_OutlineWidth"};
    for (auto n : kBuiltIn)
        if (n == name) return true;
    return extraColors_.count(name) > 0 || extraFloats_.count(name) > 0;
}

}  // namespace platform
