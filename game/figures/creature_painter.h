// CreaturePainter: one painter for the level's creatures, shaped by a CreatureLook (body,
// colours, legs and features such as a mushroom cap, a shell, wings or bandages) and
// moved by the animation's name: walk/run/move/crawl swing the legs, fly and hover beat
// the wings, attack/bite/eat/action lunge with the mouth open, jump/leap stretch,
// sleep/hide/off close the eyes, happy bounces, die/dead turns the creature over with
// crossed eyes, burn/fire chars it under flames; anything else breathes as idle. Skin names that are colour names
// ("Red", "Blue", "Green", ...) recolour the body.
//
// The game's creatures ("creature", "mushroom", "spider", "turtle", "mummy", "bee",
// "snail", "squirrel", "dragon", "fish", "woodpecker") register themselves at start-up.
// Extend it by registering another look (RegisterFigurePainter(name,
// std::make_unique<CreaturePainter>(look))) or by deriving and drawing more in
// PaintExtras, which runs with the body's transform in place.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/figure_painter.h"

namespace pinfall {

/// What a creature looks like.
struct CreatureLook {
  /// Bit flags of extra parts.
  enum Feature : unsigned {
    kHorns = 1u << 0,
    kCap = 1u << 1,    ///< a spotted mushroom cap over the body
    kShell = 1u << 2,  ///< a domed shell on the back (turtles)
    kWings = 1u << 3,
    kStripes = 1u << 4,   ///< dark bands across the body (bees)
    kBandages = 1u << 5,  ///< wrapped (mummies)
    kBeak = 1u << 6,
    kBushyTail = 1u << 7,
    kEyeStalks = 1u << 8,  ///< eyes on stalks (snails)
    kFins = 1u << 9,       ///< fins and a tail fin (fish)
    kSpiralShell = 1u << 10,
    kFangs = 1u << 11,
    kSpikes = 1u << 12,  ///< a row of spikes along the back (dragons)
    kThread = 1u << 13,  ///< hangs from a thread (spiders)
    kStinger = 1u << 14,
    kCrest = 1u << 15,
    kEars = 1u << 16,
    kArms = 1u << 17,  ///< arms held forward (mummies)
  };
  pf::Color body = pf::Color::FromRgb(0x7BC86C);    ///< main colour
  pf::Color belly = pf::Color::FromRgb(0xD8F0C8);   ///< lighter front
  pf::Color accent = pf::Color::FromRgb(0x3D6E35);  ///< cap, shell or spikes
  /// Body half-size and the height of its centre above the ground.
  pf::Vec2 bodyRadii{0.36f, 0.3f};
  float bodyHeight = 0.42f;
  int legs = 2;             ///< 0 (crawlers, flyers), 1-4 walking legs, more: spider legs
  float legLength = 0.14f;  ///< below the body
  int eyes = 2;             ///< side by side on the face
  float eyeSize = 0.07f;    ///< eye height, figure units
  unsigned features = 0;    ///< Feature bits
  /// Flies: no legs on the ground, hovers while idle.
  bool flying = false;
};

/// How the creature moves at this instant (derived from the animation name and time).
struct CreatureMotion {
  float bob = 0;            ///< up and down
  float lean = 0;           ///< degrees
  float squash = 1;         ///< vertical scale
  float legPhase = 0;       ///< radians of the walk cycle
  float legSwing = 0;       ///< degrees of leg swing
  float wingPhase = 0;      ///< radians of the wing beat
  float lunge = 0;          ///< forward reach, 0..1
  bool mouthOpen = false;   ///< biting, eating, cheering
  bool eyesClosed = false;  ///< asleep, hiding, blinking
  bool dead = false;        ///< upside down, crossed eyes
  bool burning = false;     ///< charred and shrinking, with flames over it
};

/// The creature painter.
class CreaturePainter : public pf::FigurePainter {
 public:
  /// A painter of one look.
  explicit CreaturePainter(const CreatureLook& look) : look_(look) {}

  /// Draws the creature at the pose.
  void Paint(pf::FigureCanvas& canvas, const pf::FigurePose& pose) const override;
  /// Around the body, its legs and its parts.
  pf::Vec2 Extent() const override;
  /// The look it draws.
  const CreatureLook& look() const { return look_; }

  /// The motion a pose asks for (public so tests and derived painters can read it).
  static CreatureMotion MotionFor(const pf::FigurePose& pose, const CreatureLook& look);

 protected:
  /// Draws parts of a derived painter, inside the body's transform (origin at the body's
  /// centre), after the body and before the face.
  virtual void PaintExtras(pf::FigureCanvas& canvas, const CreatureMotion& motion, pf::Color body) const {}

 private:
  CreatureLook look_;
};

}  // namespace pinfall
