#pragma once
// A scene's "physics" record:
//
//   "physics": {
//     "ignoreLayerCollisions": [[8, 10], ["Grass", 10]],  // layer pairs that never pair
//     "contactCapacity": 8192                              // pairs in contact at once
//   }
// Layers by number 0..31 or by name. Every key is optional; a scene without the record
// keeps the full matrix and the room every world has. contactCapacity (0..65536) makes
// room when the scene loads for that many pairs in contact at once, about 1 KB each beyond
// the thousand every world has (kept until the program ends), so that a bigger pile steps
// without the heap; without it a bigger pile still runs, its extra blocks made as it first
// grows and reused after.
#include <string>
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/content/RecordChecks.h"

namespace platform {

/// Two layers, each written as a number or a layer name; -1 for a name no layer has.
struct LayerPair {
    int a = -1;
    int b = -1;
};

struct PhysicsSettings {
    static constexpr int kMaxContactCapacity = 65536;

    std::vector<LayerPair> ignoreLayerCollisions;
    int contactCapacity = 0;

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("ignoreLayerCollisions", &PhysicsSettings::ignoreLayerCollisions)
            .Field("contactCapacity", &PhysicsSettings::contactCapacity);
    }
    void Validate(const RecordChecks& need) const;
};

template <>
struct FieldCodec<LayerPair> {
    static void Read(LayerPair& v, const Json& j, const ReadContext& c);
    static Json Write(const LayerPair& v, const WriteContext&) { return Json::array({v.a, v.b}); }
};

}  // namespace platform
