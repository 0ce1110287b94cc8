#pragma once
// Draws a ModelAsset at its object's node, posed by the animator on the object or its
// nearest ancestor (state name and normalised time, see ModelPose).
//
// Materials: `sharedMaterial` is the look given by content. The first SetColor/SetFloat
// (or material()) gives this renderer its own instance, a copy of the shared material, so
// flashing one unit never touches another; ResetMaterial() drops the instance and the
// renderer shows the shared material again. Reads (GetColor/GetFloat, activeMaterial())
// see the instance when there is one.
//
// Without an animator, `poseState` (if not empty) names a gait that plays on scaled game
// time with one loop every `poseLength` seconds: props and demo figures.
//
// Layers: the renderer draws when its object's layer is in the camera's cullingMask.
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/ModelAsset.h"
#include "platform/gfx/ModelPose.h"

namespace platform {

class ModelRenderer : public Component {
public:
    const ModelAsset* model = nullptr;
    Material sharedMaterial;
    std::string poseState;
    float poseLength = 1.0f;  // seconds, > 0

    template <class T>
    static void Fields(FieldTable<T>& f) {
        f.Field("model", &ModelRenderer::model)
            .Field("material", &ModelRenderer::sharedMaterial)
            .Field("poseState", &ModelRenderer::poseState)
            .Field("poseLength", &ModelRenderer::poseLength);
    }

    ModelRenderer();
    ~ModelRenderer() override;

    void SetColor(std::string_view name, ColorRGBA c) { material().SetColor(name, c); }
    void SetFloat(std::string_view name, float v) { material().SetFloat(name, v); }
    ColorRGBA GetColor(std::string_view name) const { return activeMaterial().GetColor(name); }
    float GetFloat(std::string_view name) const { return activeMaterial().GetFloat(name); }

    /// This renderer's own material instance, created from the shared one on first use.
    Material& material();
    /// The instance when there is one, else the shared material.
    const Material& activeMaterial() const { return hasInstance_ ? *instance_ : sharedMaterial; }
    bool hasMaterialInstance() const { return hasInstance_; }
    /// Back to the shared material (the instance and its changes are dropped). The
    /// instance's storage is kept for the next one, so flashes and fades that come and go
    /// every few frames do not allocate.
    void ResetMaterial() { hasInstance_ = false; }

    /// State name and normalised time driving the pose now (the animator's, else
    /// poseState on game time, else "idle" at 0). The name is valid within the call.
    std::string_view CurrentState(float& normalizedTime) const;
    Pose CurrentPose() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<Material> instance_;
    bool hasInstance_ = false;
};

}  // namespace platform
