#pragma once
// What there is to draw in a world: the enabled model renderers, particle emitters, blob
// shadows, mark layers and skies, each in the order it was enabled. Components add themselves in
// OnEnable and remove themselves in OnDisable, so the lists hold only enabled components
// of active objects; they die with the world. The system also steps the particle
// emitters once per frame in the animation phase (scaled delta); in a world nothing draws
// they keep only their play state and cycle.
#include <cstddef>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace platform {

class ModelRenderer;
class ParticleEmitter;
class BlobShadow;
class MarkLayer;
class Sky;

class GfxSystem : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Gfx;
    // Pooled units and effects join and leave all through a fight: room for a crowd's worth
    // up front, so that taking one from its pool does not grow a list.
    explicit GfxSystem(World&) {
        renderers_.reserve(512);
        emitters_.reserve(256);
        shadows_.reserve(512);
    }

    void Add(ModelRenderer* r) { AddTo(renderers_, r); }
    void Remove(ModelRenderer* r) { RemoveFrom(renderers_, r); }
    void Add(ParticleEmitter* e) { AddTo(emitters_, e); }
    void Remove(ParticleEmitter* e) { RemoveFrom(emitters_, e); }
    void Add(BlobShadow* s) { AddTo(shadows_, s); }
    void Remove(BlobShadow* s) { RemoveFrom(shadows_, s); }
    void Add(MarkLayer* m) { AddTo(markLayers_, m); }
    void Remove(MarkLayer* m) { RemoveFrom(markLayers_, m); }
    void Add(Sky* s) { AddTo(skies_, s); }
    void Remove(Sky* s) { RemoveFrom(skies_, s); }

    const std::vector<ModelRenderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }
    const std::vector<BlobShadow*>& shadows() const { return shadows_; }
    const std::vector<MarkLayer*>& markLayers() const { return markLayers_; }
    const std::vector<Sky*>& skies() const { return skies_; }

    void Animate(World& world) override;

private:
    template <class T>
    static void AddTo(std::vector<T*>& v, T* x) {
        for (T* e : v)
            if (e == x) return;
        v.push_back(x);
    }
    template <class T>
    static void RemoveFrom(std::vector<T*>& v, T* x) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == x) {
                v.erase(v.begin() + static_cast<long>(i));
                return;
            }
    }

    std::vector<ModelRenderer*> renderers_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<BlobShadow*> shadows_;
    std::vector<MarkLayer*> markLayers_;
    std::vector<Sky*> skies_;
};

}  // namespace platform
