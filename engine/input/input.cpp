/*
 * Collects window or replay events in a queue and, once per frame, turns them into key and pointer
 * state that can be queried until the next input step. An edge such as a key going down is stored
 * as the number of the frame it happened in and compared with frame_, so nothing has to be reset
 * between frames. Pointer events are converted from window to screen pixels and handed on to the
 * dispatcher, while Raycast and LocateOnScreen ask the registered raycasters in priority order.
 * ProcessInput must run every frame, since it alone advances frame_ and empties the queue.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/input/input_recorder.h"
#include "engine/input/physics_pointer_raycaster.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/input/replay_player.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pf {
namespace {

bool SameKeyName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative values, which a plain char
  // above 127 can be.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

Input::Input(Engine& engine) : engine_(&engine), dispatcher_(std::make_unique<PointerDispatcher>(*this)) {
  queue_.reserve(64);
  handling_.reserve(64);
  keys_.reserve(32);
  // Ray casters enabled before this system existed could not register themselves.
  for (PhysicsPointerRaycaster* r : engine.world().FindObjectsOfType<PhysicsPointerRaycaster>())
    if (r->isActiveAndEnabled()) AddRaycaster(r);
}

// Defaulted here and not in the header, because the unique_ptr members point to types that the
// header only forward-declares and that must be complete to be deleted.
Input::~Input() = default;

Input& Input::Of(const Engine& engine) {
  Input* input = Find(engine);
  PF_ASSERT(input != nullptr, "Input::Of: this engine has no Input system; add one when the engine is set up");
  return *input;
}

Input* Input::Find(const Engine& engine) { return engine.GetSystem<Input>(); }

// ---------------------------------------------------------------------------------------
// Feeding
// ---------------------------------------------------------------------------------------

void Input::Push(const InputEvent& event) {
  if (replaying()) {
    // Logged once per replay; SetReplay clears the flag again.
    if (!loggedIgnoredLive_) {
      Log::Info("Input", "a replay is playing: live input is ignored until it ends");
      loggedIgnoredLive_ = true;
    }
    return;
  }
  queue_.push_back(event);
}

void Input::SetReplay(std::unique_ptr<ReplayPlayer> player) {
  replay_ = std::move(player);
  loggedIgnoredLive_ = false;
  // Whatever the player did before the replay began must not leak into it.
  if (replay_) queue_.clear();
}

void Input::ReleaseAll() {
  for (const KeyState& k : keys_)
    if (k.held) Push({InputEventType::KeyUp, {}, k.name});
  // The stored position is in screen pixels, but Handle expects window pixels and converts back.
  // With a viewport at y 40 and height 960, screen y 900 becomes window y 100, and then 900 again.
  if (pointerHeld_) Push({InputEventType::PointerUp, ScreenToWindow(pointerPosition_), {}});
}

bool Input::replaying() const { return replay_ && !replay_->finished(); }

void Input::SetRecorder(std::unique_ptr<InputRecorder> recorder) {
  recorder_ = std::move(recorder);
  // A negative start makes the next ProcessInput take its own frame as zero. If that is frame 121,
  // an event handled in frame 125 is recorded as frame 4.
  recordStart_ = -1;
}

// ---------------------------------------------------------------------------------------
// Keys and pointer
// ---------------------------------------------------------------------------------------

Input::KeyState* Input::FindKey(std::string_view name) {
  // The returned pointer goes into keys_, so it is valid only until a new key is appended.
  for (KeyState& k : keys_)
    if (SameKeyName(k.name, name)) return &k;
  return nullptr;
}

const Input::KeyState* Input::FindKey(std::string_view name) const {
  for (const KeyState& k : keys_)
    if (SameKeyName(k.name, name)) return &k;
  return nullptr;
}

bool Input::GetKey(std::string_view name) const {
  const KeyState* k = FindKey(name);
  return k && k->held;
}

bool Input::GetKeyDown(std::string_view name) const {
  const KeyState* k = FindKey(name);
  // Stays true for the whole frame even if the key was released again within it, so quick taps are
  // not lost.
  return k && k->downFrame == frame_;
}

bool Input::TakeKeyDown(std::string_view name) {
  KeyState* k = FindKey(name);
  if (!k || k->downFrame != frame_) return false;
  // Only the press edge is erased. GetKey still reports the key as held, and a second take in the
  // same frame returns false.
  k->downFrame = -1;
  return true;
}

bool Input::GetKeyUp(std::string_view name) const {
  const KeyState* k = FindKey(name);
  return k && k->upFrame == frame_;
}

bool Input::GetPointerDown() const { return pointerDownFrame_ == frame_; }
bool Input::GetPointerUp() const { return pointerUpFrame_ == frame_; }

PointerPhase Input::pointerPhase() const {
  // The order of the tests decides frames with several events: down and up gives Ended, up and
  // then down again gives Began, and a press that also moved gives Began, not Moved.
  if (pointerUpFrame_ == frame_ && !pointerHeld_) return PointerPhase::Ended;
  if (!pointerHeld_) return PointerPhase::None;
  if (pointerDownFrame_ == frame_) return PointerPhase::Began;
  return pointerMoveFrame_ == frame_ ? PointerPhase::Moved : PointerPhase::Stationary;
}

bool Input::IsPointerOverCanvas() const { return dispatcher_->lastHitSource() == PointerHitSource::Canvas; }
bool Input::IsPressedOver(const GameObject& object) const { return dispatcher_->IsPressedOver(object); }
GameObject* Input::pressTarget() const { return dispatcher_->pressTarget(); }

// ---------------------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------------------

void Input::SetFallbackViewport(const ScreenRect& rect) {
  fallbackViewport_ = rect;
  // Refreshing at once lets the new fallback show before the next input step when there is neither
  // a render system nor a camera.
  RefreshViewport();
}

// The render system's viewport changes with the window at once; the rest is re-read at
// every input step.
ScreenRect Input::viewport() const {
  if (const RenderSystem* render = engine_->GetSystem<RenderSystem>()) return render->viewport();
  return viewport_;
}

void Input::RefreshViewport() {
  if (const RenderSystem* render = engine_->GetSystem<RenderSystem>()) {
    viewport_ = render->viewport();
    return;
  }
  const Camera* camera = Camera::Main(engine_->world());
  viewport_ = camera ? camera->pixelRect() : fallbackViewport_;
}

Vec2 Input::WindowToScreen(Vec2 p) const {
  const ScreenRect v = viewport();
  return {p.x - v.x, v.y + v.h - p.y};
}

Vec2 Input::ScreenToWindow(Vec2 p) const {
  const ScreenRect v = viewport();
  return {p.x + v.x, v.y + v.h - p.y};
}

Vec2 Input::ScreenToWorld(Vec2 screen) const {
  const Camera* camera = Camera::Main(engine_->world());
  return camera ? camera->ScreenToWorld(ScreenToWindow(screen)) : screen;
}

Vec2 Input::LocateOnScreen(const GameObject& object) const {
  Vec2 out;
  for (const PointerRaycaster* r : raycasters_)
    if (r->Locate(object, out)) return out;
  const Camera* camera = Camera::Main(engine_->world());
  const Vec2 world = object.transform().position();
  return camera ? WindowToScreen(camera->WorldToScreen(world)) : world;
}

// ---------------------------------------------------------------------------------------
// Raycasters
// ---------------------------------------------------------------------------------------

void Input::AddRaycaster(PointerRaycaster* raycaster) {
  PF_ASSERT(raycaster != nullptr, "AddRaycaster needs a raycaster");
  if (std::find(raycasters_.begin(), raycasters_.end(), raycaster) != raycasters_.end()) return;
  // upper_bound places a newcomer behind its equals: with priorities 0, 10, 10, another 10 goes
  // last and a 5 goes second. Lower numbers are asked first. The priority is read only on
  // insertion, so a later change does not move the raycaster.
  auto at = std::upper_bound(
      raycasters_.begin(), raycasters_.end(), raycaster,
      [](const PointerRaycaster* a, const PointerRaycaster* b) { return a->priority() < b->priority(); });
  raycasters_.insert(at, raycaster);
}

void Input::RemoveRaycaster(PointerRaycaster* raycaster) {
  raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), raycaster), raycasters_.end());
}

PointerHit Input::Raycast(Vec2 screen) const {
  for (PointerRaycaster* r : raycasters_) {
    PointerHit hit = r->Raycast(screen);
    if (hit.object) return hit;
  }
  return {};
}

// ---------------------------------------------------------------------------------------
// The input step
// ---------------------------------------------------------------------------------------

void Input::ProcessInput() {
  frame_ = engine_->time().frameCount;
  RefreshViewport();
  // Fed before the swap below, so events the replay queues now are handled in this same frame.
  if (replay_ && !replay_->finished()) replay_->Feed(*this);
  if (recorder_ && recordStart_ < 0) recordStart_ = frame_;

  // Hooks may queue more input (a tool's scripted tap); it waits for the next frame.
  handling_.swap(queue_);
  queue_.clear();
  for (const InputEvent& event : handling_) {
    // Recorded before handling, so events that Handle then ignores, such as repeated key downs,
    // are in the recording too.
    if (recorder_) recorder_->Record(frame_ - recordStart_, event);
    Handle(event);
  }
  handling_.clear();
}

void Input::Handle(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::KeyDown: {
      KeyState* k = FindKey(event.key);
      if (!k) {
        keys_.push_back({event.key});
        // push_back may have moved the array, so the pointer is taken from the new element
        // afterwards.
        k = &keys_.back();
      }
      if (k->held) return;  // auto-repeat, or a release the platform lost
      k->held = true;
      k->downFrame = frame_;
      return;
    }
    case InputEventType::KeyUp: {
      KeyState* k = FindKey(event.key);
      if (!k || !k->held) return;
      k->held = false;
      k->upFrame = frame_;
      return;
    }
    case InputEventType::PointerDown: {
      const Vec2 p = WindowToScreen(event.position);
      pointerPosition_ = p;
      pressPosition_ = p;
      pointerHeld_ = true;
      pointerDownFrame_ = frame_;
      dispatcher_->Down(p);
      return;
    }
    case InputEventType::PointerMove: {
      const Vec2 p = WindowToScreen(event.position);
      // A move to the same position does not count, so the phase stays Stationary.
      if (pointerHeld_ && !(p == pointerPosition_)) pointerMoveFrame_ = frame_;
      pointerPosition_ = p;
      if (pointerHeld_) dispatcher_->Move(p);
      return;
    }
    case InputEventType::PointerUp: {
      const Vec2 p = WindowToScreen(event.position);
      pointerPosition_ = p;
      if (!pointerHeld_) return;
      // State changes before the dispatcher is called, so code it runs already sees the pointer as
      // released.
      pointerHeld_ = false;
      pointerUpFrame_ = frame_;
      dispatcher_->Up(p);
      return;
    }
  }
}

}  // namespace pf
