#include "game/ui/TextDamageManager.h"

#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/frame/Settings.h"
#include "game/frame/Singleton.h"
#include "game/ui/TextDamage.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Gui.h"
#include "platform/view/Camera.h"

#include "game/ui/UIManager.h"

namespace game {

RR_REGISTER_COMPONENT(TextDamageManager);

namespace {
Singleton<TextDamageManager> gInstance;

struct Drift {
    float vertical;
    float horizontal;  // 0: none
};
// Indexed by TextDamageWay.
constexpr Drift kDrift[5] = {
    {0.15f, 0}, {0.1f, -0.06f}, {0.1f, 0.06f}, {0.12f, 0.03f}, {0.12f, -0.03f}};

// The text's pop animation: its controller's starting state, from the beginning.
void PlayDefault(platform::Animator& a) {
    const platform::AnimatorController* c = a.runtimeController();
    if (!c || c->layers.empty() || c->layers[0].states.empty()) return;
    const platform::AnimatorLayer& layer = c->layers[0];
    a.Play(layer.states[static_cast<size_t>(layer.defaultState)].name);
}
}  // namespace

TextDamageManager::~TextDamageManager() = default;

TextDamageManager* TextDamageManager::Instance() { return gInstance.Get(); }

std::vector<platform::Ref<TextDamage>>& TextDamageManager::texts() {
    static std::vector<platform::Ref<TextDamage>> list = [] {
        std::vector<platform::Ref<TextDamage>> v;
        v.reserve(64);
        return v;
    }();
    return list;
}

platform::Camera* TextDamageManager::m_Cam() {
    if (!MCamera) {
        platform::Camera* c = platform::Camera::main();
        MCamera = c ? c : platform::Camera::current();
    }
    return MCamera.Get();
}

void TextDamageManager::Start() {
    gInstance.Register(*this, SingletonRule::LaterReplaces);
    if (UIManager* ui = UIManager::Instance()) CanvasParent = &ui->transform();
    // Without a screens registry the manager's own object is the canvas the texts go under.
    if (!CanvasParent) CanvasParent = &transform();
    // As many texts as the live list has room for can be up at once without the canvas's
    // child list growing mid-fight.
    CanvasParent->ReserveChildren(texts().capacity());
}

void TextDamageManager::NewText(std::string_view text, platform::Node* trans,
                                platform::ColorRGBA color, int size) {
    // The drift is drawn first, shown or not, so switching damage numbers off in the settings
    // leaves the run's one random stream (and so a seeded run) exactly as it was.
    const auto way = static_cast<TextDamageWay>(platform::Random::Range(0, 5));
    if (!Settings::Current().damageNumbers) return;  // the player switched them off
    GameManager* gm = GameManager::Instance();
    platform::GameObject* prefab =
        gm && gm->GameConf() ? gm->GameConf()->TextDamage.Get() : nullptr;
    if (!prefab) return;
    platform::Node* node = PoolManager::Instance().GetObj(*prefab);
    TextDamage* t = node->gameObject().GetComponent<TextDamage>();
    if (!t) {
        PoolManager::Instance().PushObj(node);
        return;
    }
    t->m_Color = color;
    t->m_Size = size;
    t->m_Speed = 2;
    t->m_text = text;
    t->m_Transform = trans;
    t->movement = way;
    t->Yquickness = 10;
    t->YquicknessScaleFactor = 1.5f;
    t->Xcountervail = 0;
    t->Ycountervail = 2;
    node->SetParent(CanvasParent.Get(), false);
    node->SetAsFirstSibling();  // drawn behind the other screen elements
    if (platform::RectTransform* r = t->Rect.Get()) r->anchoredPosition = {0, 0};
    node->SetLocalScale({1, 1, 1});
    if (platform::Animator* a = t->ani.Get()) PlayDefault(*a);
    texts().push_back(t);
}

int TextDamageManager::ScreenPosition(const platform::Node& t) {
    platform::Camera* cam = m_Cam();
    if (!cam) return 0;
    const platform::Vec3 p = t.position();
    const float top = cam->WorldToScreenPoint(p + platform::Vec3::Up()).y;
    const float bottom = cam->WorldToScreenPoint(p - platform::Vec3::Up()).y;
    return static_cast<int>(top - bottom);
}

void TextDamageManager::OnGUI() {
    platform::Camera* cam = m_Cam();
    if (!cam) return;
    auto& list = texts();
    const float dt = platform::Time::deltaTime();
    for (size_t i = 0; i < list.size();) {
        TextDamage* t = list[i].Get();
        if (!t) {  // the text object itself went with its scene
            list.erase(list.begin() + static_cast<long>(i));
            continue;
        }
        platform::Node* followed = t->m_Transform.Get();
        if (!followed) {
            // One per pass: the text of a destroyed unit goes back and the pass ends.
            PoolManager::Instance().PushObj(t->trs);
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
        t->m_Color.a -= dt * FadeSpeed / 100;
        if (platform::CanvasGroup* g = t->LayoutRoot.Get()) g->alpha = t->m_Color.a;
        if (t->m_Color.a <= 0) {
            PoolManager::Instance().PushObj(t->trs);
            list.erase(list.begin() + static_cast<long>(i));
            continue;
        }
        const int h = ScreenPosition(*followed);
        const Drift& d = kDrift[static_cast<int>(t->movement) % 5];
        t->Yquickness += dt * t->YquicknessScaleFactor;
        t->Ycountervail += dt * FloatingSpeed * h * d.vertical * t->Yquickness;
        if (d.horizontal != 0)
            t->Xcountervail += dt * FloatingSpeed * h * d.horizontal * t->Yquickness;

        const platform::Vec3 p = followed->position() + platform::Vec3{0, 0.5f, 0};
        const platform::Vec3 eye = cam->transform().position();
        if (platform::Vec3::Distance(eye, p) <= HideDistance &&
            platform::Vec3::Angle(cam->transform().forward(), p - eye) <= MaxViewAngle) {
            const platform::Vec3 v = cam->WorldToViewportPoint(p);
            platform::Text* text = t->m_Text.Get();
            if (text) {
                text->fontSize = (t->m_Size + h / 2) / 2;
                text->text = t->m_text;
            }
            const platform::Vec2 s = platform::Gui::CalcSize(t->m_text, 0);
            if (platform::RectTransform* r = t->Rect.Get()) {
                r->anchorMin = {v.x, v.y};
                r->anchorMax = {v.x, v.y};
                r->anchoredPosition = {v.x - s.x / 2 + t->Xcountervail,
                                       s.y + t->Ycountervail - v.y};
            }
            if (text) text->color = t->m_Color;
        }
        ++i;
    }
}

}  // namespace game
