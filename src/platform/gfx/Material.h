#pragma once
// The look of one renderer: a tint and the unit shader's rim and outline properties, set
// by name as the game spells them.
//
// Properties (name: meaning, default):
//   "_Color"        tint multiplied onto every part colour; a is the opacity (1, 1, 1, 1)
//   "_Alpha"        float view of _Color.a
//   "_FlatRimColor" colour of the rim light (hit flashes, death, grass, locked units);
//                   components above 1 are over-bright                     (0, 0, 0, 1)
//   "_FlatRimSize"  0 no rim .. 1 the rim covers everything but the centre of the
//                   silhouette                                              0
//   "_OutlineColor" colour of the silhouette outline (lobby)               (0, 0, 0, 1)
//   "_OutlineWidth" outline thickness in thousandths of a world unit x 1.5
//                   (the game's 20 gives a 3 cm outline); 0 none            0
// Unknown names are kept and read back, so content and game may carry extra properties
// the renderer ignores.
//
// blend: Opaque draws with depth writes; Transparent blends by alpha (grass blades fading
// out), sorted back to front; Additive adds light (glows, sparks).
#include <map>
#include <string>
#include <string_view>

#include "platform/content/EnumNames.h"
#include "platform/content/FieldTable.h"
#include "platform/math/ColorRGBA.h"

namespace platform {

enum class BlendMode : uint8_t { Opaque, Transparent, Additive };

template <>
struct EnumNames<BlendMode> {
    static constexpr std::pair<BlendMode, const char*> values[] = {
        {BlendMode::Opaque, "opaque"},
        {BlendMode::Transparent, "transparent"},
        {BlendMode::Additive, "additive"}};
};

class Material {
public:
    ColorRGBA color{1, 1, 1, 1};
    ColorRGBA flatRimColor{0, 0, 0, 1};
    float flatRimSize = 0;
    ColorRGBA outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    BlendMode blend = BlendMode::Opaque;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("_Color", &Material::color)
            .Field("_FlatRimColor", &Material::flatRimColor)
            .Field("_FlatRimSize", &Material::flatRimSize)
            .Field("_OutlineColor", &Material::outlineColor)
            .Field("_OutlineWidth", &Material::outlineWidth)
            .Field("blend", &Material::blend);
    }

    void SetColor(std::string_view name, ColorRGBA c);
    void SetFloat(std::string_view name, float v);
    /// Unknown names read as (0, 0, 0, 0) and 0 until set.
    ColorRGBA GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    /// World units the outline pass pushes the surface out by.
    float OutlineExtrusion() const { return outlineWidth * 0.0015f; }

private:
    std::map<std::string, ColorRGBA, std::less<>> extraColors_;
    std::map<std::string, float, std::less<>> extraFloats_;
};

}  // namespace platform
