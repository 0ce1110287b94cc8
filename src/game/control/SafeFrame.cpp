#include "game/control/SafeFrame.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/view/Screen.h"

namespace game {

namespace {
float Area(const platform::Rect& r) { return r.width * r.height; }

bool Overlaps(const platform::Rect& a, const platform::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

platform::Rect SafeFrame::Compute(platform::Rect area, std::span<const platform::Rect> keepClear) {
    const float x0 = area.xMin(), y0 = area.yMin();
    const float x1 = std::max(x0 + 1, area.xMax()), y1 = std::max(y0 + 1, area.yMax());
    const platform::Rect screen{x0, y0, x1 - x0, y1 - y0};
    // Biggest first: a corner cluster decides which side goes before its small neighbours.
    // Sorted in a buffer on the stack for a HUD's few elements (this runs every frame; a
    // stable sort would take a heap buffer each time), by a stable insertion sort: equal
    // areas keep their order.
    constexpr size_t kOnStack = 16;
    platform::Rect onStack[kOnStack];
    std::vector<platform::Rect> onHeap;
    std::span<platform::Rect> order;
    if (keepClear.size() <= kOnStack) {
        order = std::span<platform::Rect>(onStack, keepClear.size());
    } else {
        onHeap.resize(keepClear.size());
        order = onHeap;
    }
    for (size_t i = 0; i < keepClear.size(); ++i) {
        const platform::Rect r = keepClear[i];
        size_t j = i;
        for (; j > 0 && Area(order[j - 1]) < Area(r); --j) order[j] = order[j - 1];
        order[j] = r;
    }
    float left = x0, right = x1, bottom = y0, top = y1;
    const float minW = screen.width / 4, minH = screen.height / 4;
    for (const platform::Rect& r : order) {
        if (!Overlaps(r, {left, bottom, right - left, top - bottom})) continue;
        // The four ways to leave r outside; each keeps a minimum size or is not a way.
        struct Cut {
            float l, b, r, t;
        };
        const Cut cuts[4] = {{r.xMax(), bottom, right, top},
                             {left, bottom, r.xMin(), top},
                             {left, r.yMax(), right, top},
                             {left, bottom, right, r.yMin()}};
        int best = -1;
        float bestArea = -1;
        for (int i = 0; i < 4; ++i) {
            const float w = cuts[i].r - cuts[i].l, h = cuts[i].t - cuts[i].b;
            if (w < minW || h < minH) continue;
            if (w * h > bestArea) {
                bestArea = w * h;
                best = i;
            }
        }
        if (best < 0) continue;
        left = cuts[best].l;
        bottom = cuts[best].b;
        right = cuts[best].r;
        top = cuts[best].t;
    }
    return {left, bottom, right - left, top - bottom};
}

platform::Rect SafeFrame::Current(const platform::World& world) {
    if (found_.size() != keepClear.size()) found_.assign(keepClear.size(), nullptr);
    rects_.clear();
    // A missing element is looked for again now and then, not on every frame: the search
    // walks every object of the world, pooled ones included.
    const bool search = searchWait_ <= 0;
    searchWait_ = search ? kSearchPeriod : searchWait_ - 1;
    for (size_t i = 0; i < keepClear.size(); ++i) {
        if (!found_[i] && search) {
            // Inactive objects count too: World::Find sees active ones only.
            for (platform::GameObject* o : world.objects())
                if (o->name() == keepClear[i] && !o->isTemplate())
                    if (auto* rt = o->GetComponent<platform::RectTransform>()) {
                        found_[i] = rt;
                        break;
                    }
        }
        platform::Rect r;
        if (platform::RectTransform* rt = found_[i].Get())
            if (rt->GetScreenRect(r)) rects_.push_back(r);
    }
    return Compute(platform::Screen::SafeRect(), rects_);
}

}  // namespace game
