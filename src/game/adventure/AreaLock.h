#pragma once
// A map-preparation tool: widens blocking wall pieces by one unit so that agents keep off
// the seams. Try grows every child piece of each horizontal group toward -z (its +z face
// stays) and every vertical piece itself toward +x (its -x face stays), both the box
// collider and the navigation obstacle; each call widens them again. No game flow calls
// it: the debug key F9 (checked every frame) and the scenario step "areaLock" do.
#include <vector>

#include "platform/content/FieldTable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Node;
}

namespace game {

class AreaLock : public platform::Component {
public:
    ~AreaLock() override;

    std::vector<platform::Ref<platform::Node>> HorizontalGroupObjectList;  // groups of pieces
    std::vector<platform::Ref<platform::Node>> VetircalObjectList;         // pieces

    void Try();

    void Update() override;

    template <class T>
    static void Fields(platform::FieldTable<T>& f) {
        f.Field("HorizontalGroupObjectList", &AreaLock::HorizontalGroupObjectList)
            .Field("VetircalObjectList", &AreaLock::VetircalObjectList);
    }
};

}  // namespace game
