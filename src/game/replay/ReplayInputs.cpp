#include "game/replay/ReplayInputs.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "game/control/Joystick.h"
#include "game/control/JoystickSkill.h"
#include "game/lobby/UnitChoise.h"
#include "game/replay/ReplayRecorder.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {

int gDepth = 0;  // routed entries open: only the outermost records

uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
int GetInt(const uint8_t* p) { return static_cast<int>(static_cast<int32_t>(Get32(p))); }
float GetFloat(const uint8_t* p) { return std::bit_cast<float>(Get32(p)); }
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool Recording() {
    ReplayRecorder* r = ReplayRecorder::Active();
    return r && r->recording();
}

// The index of o among the siblings (or roots) of the same name before it.
int SameNameIndex(const platform::GameObject& o) {
    const platform::Node* parent = o.transform().parent();
    int k = 0;
    if (parent) {
        for (const platform::Node* c : parent->children()) {
            if (&c->gameObject() == &o) return k;
            if (c->gameObject().name() == o.name()) ++k;
        }
        return k;
    }
    for (const platform::GameObject* g : platform::World::Current().objects()) {
        if (g == &o) return k;
        if (!g->transform().parent() && g->name() == o.name()) ++k;
    }
    return k;
}

platform::GameObject* Named(const char* name, size_t len, int index, const platform::Node* parent) {
    int k = 0;
    auto matches = [&](const platform::GameObject& g) {
        return g.name().size() == len && std::memcmp(g.name().data(), name, len) == 0;
    };
    if (parent) {
        for (platform::Node* c : parent->children())
            if (matches(c->gameObject()) && k++ == index) return &c->gameObject();
        return nullptr;
    }
    for (platform::GameObject* g : platform::World::Current().objects())
        if (!g->transform().parent() && matches(*g) && k++ == index) return g;
    return nullptr;
}

void OnUiAction(platform::GameObject& target, std::string_view name) {
    if (gDepth > 0 || !platform::UiSystem::routing() || !Recording()) return;
    uint8_t buf[255];
    if (name.size() + 2 > sizeof buf) return;
    std::memcpy(buf, name.data(), name.size());
    buf[name.size()] = 0;
    char* path = reinterpret_cast<char*>(buf + name.size() + 1);
    if (!ReplayInputs::ObjectPath(target, path, sizeof buf - name.size() - 1)) return;
    const size_t size = name.size() + 1 + std::strlen(path);
    ReplayRecorder::Active()->NoteInput(static_cast<uint8_t>(InputChannel::uiAction), buf,
                                        static_cast<uint8_t>(size));
}

}  // namespace

bool ReplayInputs::replaying() {
    const ReplayRecorder* r = ReplayRecorder::Active();
    return r && r->feeding();
}

uint32_t ReplayInputs::Poll(InputChannel c, uint32_t live) {
    ReplayRecorder* r = ReplayRecorder::Active();
    if (!r) return live;
    if (r->feeding()) {
        const uint8_t* bytes = nullptr;
        uint8_t size = 0;
        return r->TakeInput(static_cast<uint8_t>(c), bytes, size) && size == 4 ? Get32(bytes) : 0;
    }
    if (live != 0 && r->recording()) {
        uint8_t b[4];
        Put32(b, live);
        r->NoteInput(static_cast<uint8_t>(c), b, 4);
    }
    return live;
}

platform::Vec2 ReplayInputs::PollVec(InputChannel c, platform::Vec2 live) {
    ReplayRecorder* r = ReplayRecorder::Active();
    if (!r) return live;
    if (r->feeding()) {
        const uint8_t* bytes = nullptr;
        uint8_t size = 0;
        if (!r->TakeInput(static_cast<uint8_t>(c), bytes, size) || size != 8) return {};
        return {GetFloat(bytes), GetFloat(bytes + 4)};
    }
    if ((live.x != 0 || live.y != 0) && r->recording()) {
        uint8_t b[8];
        Put32(b, std::bit_cast<uint32_t>(live.x));
        Put32(b + 4, std::bit_cast<uint32_t>(live.y));
        r->NoteInput(static_cast<uint8_t>(c), b, 8);
    }
    return live;
}

ReplayInputs::Routed::Routed(InputChannel c, const uint8_t* bytes, uint8_t size) {
    if (size > 0 && gDepth == 0 && platform::UiSystem::routing() && Recording())
        ReplayRecorder::Active()->NoteInput(static_cast<uint8_t>(c), bytes, size);
    ++gDepth;
}

ReplayInputs::Routed::~Routed() { --gDepth; }

const uint8_t* ReplayInputs::Pack(uint8_t* out, int pointer, platform::Vec2 v) {
    Put32(out, static_cast<uint32_t>(pointer));
    Put32(out + 4, std::bit_cast<uint32_t>(v.x));
    Put32(out + 8, std::bit_cast<uint32_t>(v.y));
    return out;
}

const uint8_t* ReplayInputs::PackSlot(uint8_t* out, int slot, int pointer) {
    out[0] = static_cast<uint8_t>(slot);
    Put32(out + 1, static_cast<uint32_t>(pointer));
    return out;
}

void ReplayInputs::ListenToUiActions() {
    static const bool once = [] {
        platform::UiActions::SetObserver(&OnUiAction);
        return true;
    }();
    (void)once;
}

bool ReplayInputs::ObjectPath(const platform::GameObject& o, char* out, size_t capacity) {
    // Root first: gather the chain, then write it down.
    const platform::GameObject* chain[32];
    int n = 0;
    for (const platform::Node* t = &o.transform(); t && n < 32; t = t->parent())
        chain[n++] = &t->gameObject();
    size_t at = 0;
    for (int i = n - 1; i >= 0; --i) {
        const std::string& name = chain[i]->name();
        char index[16] = "";
        if (const int k = SameNameIndex(*chain[i]); k > 0)
            std::snprintf(index, sizeof index, "#%d", k);
        const size_t need = name.size() + std::strlen(index) + (i < n - 1 ? 1 : 0);
        if (at + need + 1 > capacity || name.find_first_of("/#") != std::string::npos) return false;
        if (i < n - 1) out[at++] = '/';
        std::memcpy(out + at, name.data(), name.size());
        at += name.size();
        std::memcpy(out + at, index, std::strlen(index));
        at += std::strlen(index);
    }
    out[at] = 0;
    return true;
}

platform::GameObject* ReplayInputs::FindByPath(const char* path, size_t size) {
    platform::GameObject* at = nullptr;
    size_t i = 0;
    while (i < size) {
        size_t end = i;
        while (end < size && path[end] != '/') ++end;
        size_t nameEnd = i;
        while (nameEnd < end && path[nameEnd] != '#') ++nameEnd;
        int index = 0;
        for (size_t k = nameEnd + 1; k < end; ++k) index = index * 10 + (path[k] - '0');
        at = Named(path + i, nameEnd - i, index, at ? &at->transform() : nullptr);
        if (!at) return nullptr;
        i = end + 1;
    }
    return at;
}

void ReplayInputs::Dispatch(InputChannel c, const uint8_t* b, uint8_t size) {
    ++gDepth;
    Joystick* stick = Joystick::Instance();
    switch (c) {
        case InputChannel::stickPress:
            if (stick && size == 12) stick->Press(GetInt(b), {GetFloat(b + 4), GetFloat(b + 8)});
            break;
        case InputChannel::stickDrag:
            if (stick && size == 12) stick->Deflect(GetInt(b), {GetFloat(b + 4), GetFloat(b + 8)});
            break;
        case InputChannel::stickRelease:
            if (stick && size == 4) stick->Release(GetInt(b));
            break;
        case InputChannel::skillPress:
        case InputChannel::skillRelease: {
            JoystickSkill* button = stick && size == 5 ? stick->Handle(b[0]) : nullptr;
            if (!button) break;
            // The finger the button may pass on to the stick: where it went down only shows.
            platform::PointerEventData data;
            data.pointerId = GetInt(b + 1);
            data.position = data.pressPosition = stick->RestScreenPoint();
            if (c == InputChannel::skillPress)
                button->OnPointerDown(&data);
            else
                button->OnPointerUp(&data);
            break;
        }
        case InputChannel::uiAction: {
            const char* text = reinterpret_cast<const char*>(b);
            const size_t nameLen = strnlen(text, size);
            if (nameLen >= size) break;
            if (platform::GameObject* target = FindByPath(text + nameLen + 1, size - nameLen - 1))
                platform::UiActions::Run(*target, std::string_view(text, nameLen));
            break;
        }
        case InputChannel::lobbyPick:
            if (platform::GameObject* unit = FindByPath(reinterpret_cast<const char*>(b), size))
                if (UnitChoise* u = unit->GetComponent<UnitChoise>()) u->ChoseThis();
            break;
        case InputChannel::lifecycle:
            if (size == 1)
                platform::Application::NotifyLifecycle(static_cast<platform::AppEvent>(b[0]));
            break;
        default: break;
    }
    --gDepth;
}

void ReplayFeed::Input(platform::World&) {
    ReplayRecorder* r = ReplayRecorder::Active();
    if (!r || !r->feeding()) return;
    uint8_t channel = 0;
    const uint8_t* bytes = nullptr;
    uint8_t size = 0;
    while (r->TakeRouted(channel, bytes, size))
        ReplayInputs::Dispatch(static_cast<InputChannel>(channel), bytes, size);
}

}  // namespace game
