/*
 * Fades and scales panels in and out, and takes notifications through waiting, showing, closing
 * and done. ShowNotification makes an entry in detail::State(), and ShowEntry builds its dialog
 * and wires the buttons. A button, the lifetime counted in NotificationFrame or
 * CloseCurrentNotification closes it. Once the closing animation ends, the dialog's finished
 * callback calls Finish, which removes the entry and shows the next queued one. Queued entries
 * appear one at a time, unqueued ones at once.
 */
#include "engine/ui/panel_manager.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_state.hpp"

namespace engine::ui {
namespace {
// Fast at first, then slowing: 0 gives 0, 0.5 gives 0.75, 1 gives 1.
float Ease(float t) { return 1 - (1 - t) * (1 - t); }

float RealDelta(const Component& c) { return c.gameObject()->engine().time.unscaledDeltaTime; }

// Logs what a callback throws and carries on, so the state changes after the call still happen.
template <class F>
void RunGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}

void RunAll(const std::vector<std::function<void()>>& handlers, const char* what) {
    // Copied so that a handler may add or remove handlers while the list is being run.
    const auto copy = handlers;
    for (const auto& h : copy)
        if (h) RunGuarded(what, h);
}
}  // namespace

// ---------------- Panel ----------------
CanvasGroup* Panel::Group() {
    auto* g = GetComponent<CanvasGroup>();
    return g ? g : gameObject()->AddComponent<CanvasGroup>();
}

// A panel fading out is still active but counts as hidden, so Show can turn it round and a second
// Hide does nothing.
bool Panel::IsShown() const { return gameObject()->activeSelf() && anim_ != Anim::Hiding; }

// Turns t_ into look and hit-testing: at 0.5 the eased value is 0.75, so alpha is 0.75 and the
// scale 0.92 + 0.06 = 0.98. A panel on its way out stops taking hits at once.
void Panel::ApplyProgress() {
    CanvasGroup* g = Group();
    const float e = Ease(t_);
    g->alpha = e;
    g->blocksRaycasts = anim_ != Anim::Hiding;
    const float s = 0.92f + 0.08f * e;
    transform()->SetLocalScale({s, s, 1});
}

void Panel::Show(bool animated) {
    if (IsShown() && anim_ != Anim::Showing) return;
    // Only an inactive panel starts from nothing; one caught while hiding keeps t_ and grows again
    // from there.
    if (!gameObject()->activeSelf()) t_ = 0;
    // Read before anim_ changes below, since IsShown depends on it. It keeps onShow from running
    // again when Show is called on a panel still opening.
    const bool wasShown = IsShown();
    if (!animated || animationSeconds <= 0) {
        anim_ = Anim::None;
        t_ = 1;
    } else {
        anim_ = t_ >= 1 ? Anim::None : Anim::Showing;
    }
    ApplyProgress();
    gameObject()->SetActive(true);
    if (!wasShown) RunAll(onShow, "Panel show handler");
}

void Panel::Hide(bool animated) {
    if (!IsShown()) return;
    RunAll(onHide, "Panel hide handler");
    if (!animated || animationSeconds <= 0) {
        anim_ = Anim::None;
        t_ = 0;
        gameObject()->SetActive(false);
        // Left at full size and alpha while inactive, for code that activates the object without
        // Show; Show itself starts again from 0 when animated.
        t_ = 1;
        ApplyProgress();
        return;
    }
    anim_ = Anim::Hiding;
    ApplyProgress();
}

void Panel::OnTick() {
    if (anim_ == Anim::None) return;
    const float step = RealDelta(*this) / animationSeconds;
    if (anim_ == Anim::Showing) {
        t_ = std::min(1.0f, t_ + step);
        if (t_ >= 1) anim_ = Anim::None;
        ApplyProgress();
    } else {
        t_ = std::max(0.0f, t_ - step);
        if (t_ <= 0) {
            anim_ = Anim::None;
            gameObject()->SetActive(false);
            t_ = 1;  // drawn whole again if it is shown without animation
        }
        ApplyProgress();
    }
}

// ---------------- PanelManager: panels ----------------
std::vector<Panel*> PanelManager::PanelsOf(const std::string& category) {
    std::vector<Panel*> out;
    if (!Engine::Exists()) return out;
    for (Panel* p : Engine::Get().FindObjectsOfType<Panel>(true))
        if (p->category == category && !p->IsDestroyed() && !p->gameObject()->IsDestroyed()) out.push_back(p);
    return out;
}

Panel* PanelManager::Find(const std::string& category, const std::string& name) {
    for (Panel* p : PanelsOf(category))
        if (p->PanelName() == name) return p;
    return nullptr;
}

namespace {
Panel* FindOrLog(const std::string& category, const std::string& name) {
    Panel* p = PanelManager::Find(category, name);
    if (!p) Log::Error("Panel not found: " + category + "/" + name);
    return p;
}
}  // namespace

void PanelManager::Show(const std::string& category, const std::string& name, bool animated) {
    if (Panel* p = FindOrLog(category, name)) p->Show(animated);
}

void PanelManager::Hide(const std::string& category, const std::string& name, bool animated) {
    if (Panel* p = FindOrLog(category, name)) p->Hide(animated);
}

// An unknown name is logged and still hides every panel of the category, as no panel equals the
// null target.
void PanelManager::ShowOnly(const std::string& category, const std::string& name, bool animated) {
    Panel* target = FindOrLog(category, name);
    for (Panel* p : PanelsOf(category))
        if (p != target) p->Hide(animated);
    if (target) target->Show(animated);
}

bool PanelManager::IsShown(const std::string& category, const std::string& name) {
    Panel* p = Find(category, name);
    return p && p->IsShown() && p->gameObject()->activeInHierarchy();
}

// ---------------- Notification ----------------
void Notification::Apply(float t) {
    auto* g = GetComponent<CanvasGroup>();
    if (!g) g = gameObject()->AddComponent<CanvasGroup>();
    const float e = Ease(t);
    g->alpha = e;
    g->interactable = !closing_;
    const float s = 0.9f + 0.1f * e;
    transform()->SetLocalScale({s, s, 1});
}

void Notification::Close() {
    if (closing_) return;
    closing_ = true;
    opening_ = false;
    // Without animation the dialog still finishes in its next OnTick, not here; otherwise it fades
    // from wherever opening had got to.
    if (animationSeconds <= 0) t_ = 0;
    Apply(t_);
}

void Notification::OnTick() {
    if (done_) return;
    const float step = animationSeconds > 0 ? RealDelta(*this) / animationSeconds : 1.0f;
    if (closing_) {
        t_ = std::max(0.0f, t_ - step);
        Apply(t_);
        if (t_ <= 0) {
            done_ = true;
            if (finished) {
                // Moved out first because the callback leads to Finish, which destroys this
                // dialog's object; the member is empty by then, so it runs once.
                auto f = std::move(finished);
                finished = nullptr;
                f();
            }
        }
    } else if (opening_) {
        t_ = std::min(1.0f, t_ + step);
        if (t_ >= 1) opening_ = false;
        Apply(t_);
    }
}

// ---------------- PanelManager: notifications ----------------
namespace {
using detail::NotificationEntry;
using Phase = detail::NotificationEntry::Phase;

SceneObject* NotificationRoot(Engine& e) {
    auto& s = detail::State();
    if (SceneObject* r = s.notificationRoot.Get()) return r;
    SceneObject* root = e.CreateObject("NotificationCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    e.DontDestroyOnLoad(root);
    s.notificationRoot = root;
    return root;
}

// Depth first: a child, then all below it, then its next sibling. A matching name without a Button
// is passed over.
Button* FindButton(Transform* t, const std::string& name) {
    for (Transform* ch : t->children()) {
        if (ch->gameObject()->name == name)
            if (auto* b = ch->gameObject()->GetComponent<Button>()) return b;
        if (Button* b = FindButton(ch, name)) return b;
    }
    return nullptr;
}

void ShowNextQueued();
void Finish(const std::shared_ptr<NotificationEntry>& entry);

void CloseEntry(const std::shared_ptr<NotificationEntry>& entry) {
    // Makes closing happen once: a second click or an expiring lifetime finds the phase changed.
    if (entry->phase != Phase::Showing) return;
    entry->phase = Phase::Closing;
    if (Notification* n = entry->component.Get())
        n->Close();
    else
        Finish(entry);
}

void ShowEntry(const std::shared_ptr<NotificationEntry>& entry) {
    Engine& e = Engine::Get();
    entry->phase = Phase::Showing;
    entry->lifeLeft = entry->request.lifetime;
    detail::State().shownOrder.push_back(entry);
    SceneObject* obj = nullptr;
    if (entry->tmpl) {
        Engine::Batch batch(e);
        RunGuarded("Notification template", [&] { obj = entry->tmpl.build(NotificationRoot(e)->transform()); });
    }
    // A build that threw, returned null or holds no Notification ends here, since no component
    // could report the entry closed.
    Notification* n = obj ? obj->GetComponentInChildren<Notification>(true) : nullptr;
    if (!n) {
        Log::Error("Notification template " + entry->tmpl.name + " built no dialog");
        if (obj) e.Destroy(obj);
        Finish(entry);
        return;
    }
    entry->object = obj;
    entry->component = n;
    if (Text* t = n->titleText.Get()) t->SetText(entry->request.title);
    if (Text* t = n->messageText.Get()) t->SetText(entry->request.message);
    if (!entry->request.font.name.empty())
        for (Text* t : obj->GetComponentsInChildren<Text>(true)) t->SetFont(entry->request.font);
    // The callbacks hold the entry weakly, so the dialog does not keep it alive after Finish has
    // dropped it.
    std::weak_ptr<NotificationEntry> weak = entry;
    n->finished = [weak] {
        if (auto en = weak.lock()) Finish(en);
    };
    for (const auto& nb : entry->request.buttons) {
        Button* b = FindButton(obj->transform(), nb.name);
        if (!b) {
            Log::Error("Notification template " + entry->tmpl.name + " has no button " + nb.name);
            continue;
        }
        auto action = nb.action;
        b->AddListener([weak, action] {
            auto en = weak.lock();
            // Clicks during the closing fade are ignored. The action runs before the close, and
            // CloseEntry does nothing if the action already closed the dialog.
            if (!en || en->phase != Phase::Showing) return;
            if (action) RunGuarded("Notification button action", action);
            CloseEntry(en);
        });
    }
    if (Button* close = n->closeButton.Get()) {
        close->AddListener([weak] {
            if (auto en = weak.lock()) CloseEntry(en);
        });
    }
}

void Finish(const std::shared_ptr<NotificationEntry>& entry) {
    if (entry->phase == Phase::Done) return;
    // Decided before the erasing below; an unqueued entry never moves the queue on.
    const bool wasFront = entry->queued && !detail::State().queue.empty() && detail::State().queue.front() == entry;
    entry->phase = Phase::Done;
    auto& s = detail::State();
    if (SceneObject* o = entry->object.Get()) o->engine().Destroy(o);
    std::erase(s.queue, entry);
    std::erase(s.unqueued, entry);
    std::erase(s.shownOrder, entry);
    // Runs with the entry already out of the lists, so the action sees the new count and may show
    // another notification.
    if (entry->request.closeAction) RunGuarded("Notification close action", entry->request.closeAction);
    if (wasFront) ShowNextQueued();
}

void ShowNextQueued() {
    auto& s = detail::State();
    // The phase check matters when the close action queued a dialog into the empty queue: that one
    // is already showing and must not be built twice.
    if (!s.queue.empty() && s.queue.front()->phase == Phase::Waiting) ShowEntry(s.queue.front());
}
}  // namespace

void detail::NotificationFrame(Engine& e) {
    auto& s = State();
    const float dt = e.time.unscaledDeltaTime;
    if (s.shownOrder.empty()) return;
    auto& showing = s.frameShowing;
    // Iterates over a copy because closing or finishing an entry can change shownOrder.
    showing.assign(s.shownOrder.begin(), s.shownOrder.end());
    for (const auto& entry : showing) {
        if (entry->phase == Phase::Done) continue;
        if (!entry->object) {  // destroyed from outside: counts as closed
            Finish(entry);
            continue;
        }
        // A lifetime of zero or less never expires. Time counts from ShowEntry, so waiting in the
        // queue uses none of it.
        if (entry->phase == Phase::Showing && entry->lifeLeft > 0) {
            entry->lifeLeft -= dt;
            if (entry->lifeLeft <= 0) CloseEntry(entry);
        }
    }
    showing.clear();  // no entry is kept alive by the copy
}

void PanelManager::ShowNotification(const NotificationTemplate& tmpl, NotificationRequest request) {
    if (!Engine::Exists()) return;
    Engine& e = Engine::Get();
    auto& s = detail::State();
    s.AttachFrame(e);
    auto entry = std::make_shared<NotificationEntry>();
    entry->tmpl = tmpl;
    entry->request = std::move(request);
    entry->queued = entry->request.queue;
    if (!entry->queued) {
        s.unqueued.push_back(entry);
        ShowEntry(entry);
        return;
    }
    s.queue.push_back(entry);
    // Alone in the queue it shows at once; otherwise it waits until Finish has removed those ahead
    // of it.
    if (s.queue.size() == 1) ShowEntry(entry);
}

bool PanelManager::IsNotificationShowingOrWaiting() { return NotificationCount() > 0; }

size_t PanelManager::NotificationCount() {
    if (!Engine::Exists()) return 0;
    auto& s = detail::State();
    return s.queue.size() + s.unqueued.size();
}

Notification* PanelManager::CurrentNotification() {
    if (!Engine::Exists()) return nullptr;
    auto& s = detail::State();
    // Newest first, and one still fading out counts, unlike in CloseCurrentNotification, where
    // repeated calls reach the next older dialog.
    for (auto it = s.shownOrder.rbegin(); it != s.shownOrder.rend(); ++it)
        if ((*it)->phase == Phase::Showing || (*it)->phase == Phase::Closing)
            if (Notification* n = (*it)->component.Get()) return n;
    return nullptr;
}

void PanelManager::CloseCurrentNotification() {
    if (!Engine::Exists()) return;
    auto& s = detail::State();
    for (auto it = s.shownOrder.rbegin(); it != s.shownOrder.rend(); ++it)
        if ((*it)->phase == Phase::Showing) {
            // Copied to keep the entry alive, since CloseEntry may erase it from shownOrder.
            auto entry = *it;
            CloseEntry(entry);
            return;
        }
}

}  // namespace engine::ui
