// Image: a rectangle of colour or a sprite stretched over the object's rectangle: panel
// backgrounds, icons, button faces, invisible press catchers (alpha 0). A sprite can keep
// its aspect inside the rectangle, keep its border while stretching (sliced), repeat
// (tiled), or show only a fraction of itself (filled: progress bars and pie timers).
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

namespace pf {

/// How the sprite covers the rectangle.
enum class ImageType : std::uint8_t {
  Simple,  ///< stretched over the rectangle
  Sliced,  ///< stretched, its border kept unstretched
  Tiled,   ///< repeated at its natural size
  Filled,  ///< stretched, only `fillAmount` of it shown
};

/// Which part a filled image shows.
enum class FillMethod : std::uint8_t {
  Horizontal,  ///< from the left (origin 0) or the right (origin 1)
  Vertical,    ///< from the bottom (origin 0) or the top (origin 1)
  Radial360,   ///< a pie from the top, clockwise (plain colour only; a sprite shows whole)
};

/// Looks a sprite name up in a library, again only when the name or the library changes.
class SpriteCache {
 public:
  /// The sprite named `name`, or an invalid id (empty name, no library, unknown name).
  SpriteId Resolve(const SpriteLibrary* library, const std::string& name);

 private:
  SpriteId id_;
  std::string name_;
  std::uint64_t serial_ = 0;
};

/// A colour or sprite rectangle. Game graphics may derive from it.
class Image : public Graphic {
 public:
  /// Canvas units (reference pixels) per sprite unit: the world camera shows 12.8 units
  /// over the 1 280 reference pixels, so a sliced border looks as thick on a button as on
  /// a platform.
  static constexpr float kReferencePixelsPerUnit = 100.0f;

  /// Sprite name from the art library; empty = plain colour.
  std::string sprite;
  /// How the sprite covers the rectangle ("imageType" in scene files, where "type" names
  /// the component).
  ImageType imageType = ImageType::Simple;
  /// Fit the sprite inside the rectangle keeping its proportions, centred.
  bool preserveAspect = false;
  /// Which part a filled image shows.
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 = from the left, 1 = from the right. Vertical: 0 = bottom, 1 = top.
  int fillOrigin = 0;
  /// Share shown by a filled image, 0..1.
  float fillAmount = 1;
  /// Round corners of a plain-colour image, canvas units.
  float cornerRadius = 0;

  void Draw(const UiDrawContext& context, const UiRect& rect) override;

  /// Draws `rect` as an image would: sprite `id` covering it as `mode` says when
  /// `withSprite`, else plain `color` with round corners of `cornerRadius`.
  static void DrawArea(const UiDrawContext& context, const UiRect& rect, bool withSprite, SpriteId id, ImageType mode,
                       Color color, float cornerRadius);

 private:
  SpriteCache sprite_;
};

}  // namespace pf
