// Input: the engine system that turns raw InputEvents (from the window, or from a replay)
// into what the game reads and receives:
//   - keys by name, held and with per-frame edges (GetKey("A"), GetKeyDown("Escape"));
//   - the one pointer (first touch and mouse are the same pointer): held, edges, phase,
//     position on the game screen and in the world;
//   - pointer events to behaviours (OnPointerDown/Up/Click/Drag), asking its raycasters
//     in priority order: the canvas first, then the world's physics, so the canvas shadows
//     the world (see pointer_dispatcher.h for the press, click and drag rules).
// Events are queued as they arrive and handled at step 3 of the next frame, in arrival
// order. While a replay plays, live events are ignored so the replay stays exact; a
// recorder writes every handled event with its frame.
//
// Screen coordinates: the game screen is the letter-boxed viewport (the main camera's
// pixel rect), origin bottom-left, y up. Raw events and the renderer use window pixels
// (origin top-left, y down); WindowToScreen and ScreenToWindow convert.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/input/input_event.h"
#include "engine/input/pointer_raycaster.h"
#include "engine/render/screen_rect.h"
#include "engine/time/engine_system.h"

namespace pf {

class Engine;
class GameObject;
class PointerDispatcher;
class ReplayPlayer;
class InputRecorder;

/// Where the pointer stands this frame, as touch code reads it.
enum class PointerPhase : std::uint8_t {
  None,        ///< not pressed, and not released this frame
  Began,       ///< went down this frame
  Moved,       ///< held and moved this frame
  Stationary,  ///< held without moving this frame
  Ended,       ///< released this frame
};

/// Keys, the pointer and pointer-event delivery. Add it to the engine before any system
/// or component that registers raycasters (UiSystem, PhysicsPointerRaycaster).
class Input final : public EngineSystem {
 public:
  /// Takes over the physics pointer ray casters already enabled in the world.
  explicit Input(Engine& engine);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The Input system of `engine`; asserts that one was added.
  static Input& Of(const Engine& engine);
  /// The Input system of `engine`, or null when none was added (for components that also
  /// run in engines without input).
  static Input* Find(const Engine& engine);

  // --- Feeding ---
  /// Queues a live event (the window's sink calls this). Ignored while a replay plays.
  void Push(const InputEvent& event);
  /// Plays `player` from the next frame on; null stops playing. Live input is ignored
  /// until the player has finished.
  void SetReplay(std::unique_ptr<ReplayPlayer> player);
  /// The replay set last (also once finished), or null.
  ReplayPlayer* replay() const { return replay_.get(); }
  /// True while a replay is set and has not finished.
  bool replaying() const;
  /// Queues the release of every held key and of the pointer (the window lost focus and
  /// will not report them). Goes through the queue, so recordings keep it.
  void ReleaseAll();
  /// Keys and the pointer held when the application went into the background are
  /// released, since their ups will never arrive.
  void ApplicationPaused(bool paused) override {
    if (paused) ReleaseAll();
  }
  /// Records every handled event from the next frame on; null stops recording.
  void SetRecorder(std::unique_ptr<InputRecorder> recorder);
  /// The recorder set last, or null.
  InputRecorder* recorder() const { return recorder_.get(); }

  // --- Keys (names as the window reports them: "A", "Left", "Escape", "Space"...;
  //     compared without regard to case) ---
  /// True while the key is held.
  bool GetKey(std::string_view name) const;
  /// True during the frame the key went down.
  bool GetKeyDown(std::string_view name) const;
  /// True during the frame the key was released.
  bool GetKeyUp(std::string_view name) const;
  /// Takes this frame's press of the key for a layer drawn above the game (a dialog of the
  /// window's), so game code no longer sees it go down. True when there was a press to take.
  bool TakeKeyDown(std::string_view name);

  // --- The pointer ---
  /// True while the pointer is pressed.
  bool GetPointer() const { return pointerHeld_; }
  /// True during the frame the pointer went down (also when it went up again).
  bool GetPointerDown() const;
  /// True during the frame the pointer went up.
  bool GetPointerUp() const;
  /// This frame's phase of the pointer (see PointerPhase).
  PointerPhase pointerPhase() const;
  /// 1 while pressed, else 0 (the first touch is the only one tracked).
  int touchCount() const { return pointerHeld_ ? 1 : 0; }
  /// Last known pointer position, game screen pixels (y up).
  Vec2 pointerPosition() const { return pointerPosition_; }
  /// Where the current (or last) press began, game screen pixels.
  Vec2 pressPosition() const { return pressPosition_; }
  /// The pointer position seen through the main camera, world units.
  Vec2 pointerWorldPosition() const { return ScreenToWorld(pointerPosition_); }
  /// True when the last pointer event hit the canvas (so the world did not get it).
  bool IsPointerOverCanvas() const;
  /// True while `object` holds the press and the pointer is over it (a button shows its
  /// pressed look exactly then).
  bool IsPressedOver(const GameObject& object) const;
  /// The object that received the current press, or null.
  GameObject* pressTarget() const;

  /// Distance in screen pixels the pointer must travel from the press before a drag
  /// begins.
  float dragThreshold = 8.0f;

  // --- Screen ---
  /// The game view in window pixels: the render system's viewport, else the main
  /// camera's pixel rect, else the fallback.
  ScreenRect viewport() const;
  /// The view used when no camera exists (540 x 960 until set).
  void SetFallbackViewport(const ScreenRect& rect);
  /// Re-reads the viewport from the main camera (done at the start of every input step).
  void RefreshViewport();
  /// Window pixels (y down) to game screen pixels (y up), and back.
  Vec2 WindowToScreen(Vec2 windowPixel) const;
  Vec2 ScreenToWindow(Vec2 screen) const;
  /// Through the main camera; without one, the screen point itself.
  Vec2 ScreenToWorld(Vec2 screen) const;
  /// Where `object` appears on the game screen: asked of the raycasters first (a canvas
  /// element's centre), else its position through the main camera.
  Vec2 LocateOnScreen(const GameObject& object) const;
  /// Maps screen points to canvas units for PointerEvent::canvasPosition (the canvas
  /// system installs it; empty = zero).
  void SetScreenToCanvas(std::function<Vec2(Vec2)> mapping) { screenToCanvas_ = std::move(mapping); }
  /// A screen point in canvas units, through the installed mapping.
  Vec2 ScreenToCanvas(Vec2 screen) const { return screenToCanvas_ ? screenToCanvas_(screen) : Vec2{}; }

  // --- Raycasters ---
  /// Adds a raycaster (kept in priority order; equal priorities in order added). The
  /// caller keeps it alive and removes it before it goes.
  void AddRaycaster(PointerRaycaster* raycaster);
  /// Forgets a raycaster (unknown ones are ignored).
  void RemoveRaycaster(PointerRaycaster* raycaster);
  /// The first hit of the raycasters, in priority order.
  PointerHit Raycast(Vec2 screenPosition) const;

  /// The engine this system belongs to.
  Engine& engine() const { return *engine_; }
  /// Frames handled since the engine started (the frame count at the last input step).
  std::int64_t frame() const { return frame_; }

  // --- EngineSystem ---
  void ProcessInput() override;

 private:
  friend class ReplayPlayer;
  struct KeyState {
    std::string name;
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
  };
  /// Queues an event from the replay (bypasses the live-input block).
  void PushReplayed(const InputEvent& event) { queue_.push_back(event); }
  void Handle(const InputEvent& event);
  KeyState* FindKey(std::string_view name);
  const KeyState* FindKey(std::string_view name) const;

  Engine* engine_;
  std::unique_ptr<PointerDispatcher> dispatcher_;
  std::unique_ptr<ReplayPlayer> replay_;
  std::unique_ptr<InputRecorder> recorder_;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> handling_;
  std::vector<KeyState> keys_;
  std::vector<PointerRaycaster*> raycasters_;
  std::function<Vec2(Vec2)> screenToCanvas_;

  ScreenRect viewport_{0, 0, 540, 960};
  ScreenRect fallbackViewport_{0, 0, 540, 960};
  std::int64_t frame_ = 0;
  std::int64_t recordStart_ = -1;
  bool pointerHeld_ = false;
  Vec2 pointerPosition_;
  Vec2 pressPosition_;
  std::int64_t pointerDownFrame_ = -1;
  std::int64_t pointerUpFrame_ = -1;
  std::int64_t pointerMoveFrame_ = -1;
  bool loggedIgnoredLive_ = false;
};

}  // namespace pf
