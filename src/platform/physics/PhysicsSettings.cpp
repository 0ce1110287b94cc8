#include "platform/physics/PhysicsSettings.h"

#include "platform/content/Assets.h"

namespace platform {

namespace {
constexpr const char* kLayer = "a layer number 0..31 or a known layer name";

int ReadLayer(const Json& j, const ReadContext& c) {
    if (j.is_string()) return Layers::NameToLayer(j.get<std::string>());
    // A whole int first, so 2^32 + 3 is no layer 3.
    if (j.is_number()) return ReadValue<int>(j, c);
    c.Fail(kLayer);
}
}  // namespace

void FieldCodec<LayerPair>::Read(LayerPair& v, const Json& j, const ReadContext& c) {
    if (!j.is_array() || j.size() != 2) c.Fail("two layers, each a number 0..31 or a layer name");
    v.a = ReadLayer(j[0], c.Item(0));
    v.b = ReadLayer(j[1], c.Item(1));
}

void PhysicsSettings::Validate(const RecordChecks& need) const {
    for (size_t i = 0; i < ignoreLayerCollisions.size(); ++i) {
        const LayerPair& p = ignoreLayerCollisions[i];
        const std::string at = "ignoreLayerCollisions[" + std::to_string(i) + "]";
        need(p.a >= 0 && p.a < 32, at + "[0]", kLayer);
        need(p.b >= 0 && p.b < 32, at + "[1]", kLayer);
    }
    need(contactCapacity >= 0 && contactCapacity <= kMaxContactCapacity, "contactCapacity",
         "a whole number 0.." + std::to_string(kMaxContactCapacity));
}

}  // namespace platform
