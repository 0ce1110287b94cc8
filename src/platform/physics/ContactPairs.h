#pragma once
// The book of touching pairs: the pairs that touched as of the last step, in a stated order,
// and the enter, stay and leave calls that this step's contacts make of them. It knows no
// collision library: the narrow phase hands it one sample per touching pair (BulletWorld),
// and the physics system sends the calls it lists.
//
// A step, in order:
//   Begin();  Add(sample) for every touching pair, in any order;  End();
//   found()   this step's pairs, for pushing bodies out (entry pointers good until Commit);
//   Commit(); events() then go out, reading pair(i) for enter and stay calls.
//
// Order: pairs are kept by key (lower serial, higher serial, trigger flag), the lower
// serial's collider being "first"; the calls of a step follow that order, each pair getting
// exactly one of enter / stay / leave. A pair is announced once its enter call went out;
// a leave is owed only then. Stays and leaves nobody handles are left out; enters always go
// in (the leave owed later depends on them).
//
// Leaving between steps (a collider disabled or destroyed): MarkGone marks its pairs, which
// keep their places while a step's calls go out, and NextOwedLeave walks the leaves owed.
// A pair marked gone is never touched again: touching again it enters as a new pair.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/physics/ColliderSlot.h"

namespace platform {

class Collider;

/// One touching pair as the narrow phase found it this step.
struct ContactSample {
    ColliderSlot* a = nullptr;  // the contact's own order, which the normal follows
    ColliderSlot* b = nullptr;
    float depth = 0;           // of the deepest point, >= 0 (0: just touching)
    Vec3 normal;               // from b towards a
    int placeHint = -1;        // the pair's place in the book as noted last step (any value)
    int* placeNote = nullptr;  // where to note its place in this step's list, for the next
};

enum class ContactCall : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

class ContactPairs {
public:
    struct Pair {
        uint64_t lo = 0, hi = 0;  // serials, older collider first
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool announced = false;  // its enter call went out (so a leave is owed)
        bool gone = false;       // a collider of it left since the step that found it
        uint8_t calls = 0;       // physics calls the two objects handle
        uint32_t seen = 0;       // the step that last found it touching
        Vec3 normal;             // deepest contact, from b towards a
        float depth = 0;
        ColliderSlot* ea = nullptr;  // a's and b's slots, good within the step only
        ColliderSlot* eb = nullptr;
        int* placeNote = nullptr;
    };
    /// A call to send. Enter and stay carry the index of their pair in pair(), which keeps
    /// its place while the calls go out.
    struct Event {
        Collider* a;
        Collider* b;
        uint32_t pair;
        ContactCall kind;
    };

    /// Room for `pairs` pairs touching at once without the heap.
    explicit ContactPairs(size_t pairs = 8192);

    void Begin();
    /// Defined below, in the header: the narrow phase calls it for every touching pair.
    void Add(const ContactSample& s);
    void End();
    const std::vector<Pair>& found() const { return found_; }
    void Commit();

    std::vector<Event>& events() { return events_; }
    Pair& pair(uint32_t i) { return pairs_[i]; }
    /// Pairs touching as of the last step (those marked gone left).
    size_t touchingCount() const;

    /// Marks every pair of the collider with this serial gone; false when it had none.
    bool MarkGone(uint64_t serial);
    /// Moves `at` to the next pair of `serial` that is gone and owes a leave (a trigger pair
    /// announced), clears its announced flag and returns it; nullptr when none is left.
    /// Start with at = 0.
    Pair* NextOwedLeave(uint64_t serial, size_t& at);

private:
    static bool KeyLess(const Pair& p, uint64_t lo, uint64_t hi, bool trigger) {
        if (p.lo != lo) return p.lo < lo;
        if (p.hi != hi) return p.hi < hi;
        return p.trigger < trigger;
    }
    int FindPair(uint64_t lo, uint64_t hi, bool trigger) const;

    std::vector<Pair> pairs_;  // touching as of the last step, by key
    std::vector<Pair> found_;  // this step's, by key
    std::vector<Pair> fresh_;  // this step's new pairs
    std::vector<Event> events_;
    uint32_t stamp_ = 0;  // counts steps
};

// A pair that touched last step too is found through the place its sample brings (noted
// when the pair was filed) and updated where it stands; only the new ones are sorted, and
// End merges the two. The order samples come in does not matter.
inline void ContactPairs::Add(const ContactSample& s) {
    const ColliderSlot* e0 = s.a;
    const ColliderSlot* e1 = s.b;
    Pair p;
    p.trigger = e0->trigger || e1->trigger;
    p.depth = s.depth;
    p.calls = e0->calls | e1->calls;
    p.placeNote = s.placeNote;
    // A pair is kept lower serial first; the normal turns with it.
    const bool inOrder = e0->serial < e1->serial;
    ColliderSlot* first = inOrder ? s.a : s.b;
    ColliderSlot* second = inOrder ? s.b : s.a;
    p.lo = first->serial;
    p.hi = second->serial;
    p.a = first->col;
    p.b = second->col;
    p.ea = first;
    p.eb = second;
    p.normal = inOrder ? s.normal : -s.normal;
    const size_t at = static_cast<size_t>(s.placeHint);
    int old = -1;
    if (at < pairs_.size() && pairs_[at].lo == p.lo && pairs_[at].hi == p.hi &&
        pairs_[at].trigger == p.trigger)
        old = static_cast<int>(at);
    else
        old = FindPair(p.lo, p.hi, p.trigger);
    // A pair marked gone was left (its leave went out); touching again, it is new.
    if (old >= 0 && pairs_[static_cast<size_t>(old)].gone) old = -1;
    if (old < 0) {
        fresh_.push_back(p);
        return;
    }
    Pair& q = pairs_[static_cast<size_t>(old)];
    if (q.seen == stamp_) return;
    p.announced = q.announced;
    p.seen = stamp_;
    q = p;
}

}  // namespace platform
