#include "game/figures/hero_fake_painter.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

#include "engine/render/figure_painter.h"

namespace pinfall {
namespace {

// The hero's outfits in the order of the skin catalogue.
constexpr std::string_view kHeroSkins[] = {"Purple", "Blue", "Green", "Orange", "Red"};
constexpr std::string_view kRiderPrefix = "skin";
// Seconds of one rock, and how far it leans either way.
constexpr float kRockPeriod = 0.8f;
constexpr float kRockDegrees = 3.0f;

class HeroFakePainter final : public pf::FigurePainter {
 public:
  void Paint(pf::FigureCanvas& c, const pf::FigurePose& pose) const override {
    // Looked up here, not when registered: the hero's painter registers itself in
    // another file, in an order the start-up does not promise.
    const pf::FigurePainter* hero = pf::FindFigurePainter("hero");
    if (!hero) return;
    pf::FigurePose as = pose;
    as.skin = HeroSkinOfRider(pose.skin);
    const bool riding = pf::NameHas(pose.animation, "ride");
    if (riding) as.animation = "idle";
    const float rock = riding ? kRockDegrees * std::sin(2 * std::numbers::pi_v<float> * pose.time / kRockPeriod) : 0;
    // Rocked about his seat, low in the cart, so the head sways and the legs stay put.
    c.Push({0, 0.3f}, rock);
    c.Push({0, -0.3f});
    hero->Paint(c, as);
    c.Pop();
    c.Pop();
  }
  pf::Vec2 Extent() const override {
    const pf::FigurePainter* hero = pf::FindFigurePainter("hero");
    return hero ? hero->Extent() : pf::Vec2{0.8f, 1.35f};
  }
};

// Registered while the program starts, so every tool and test linking the game draws it.
[[maybe_unused]] const bool kRegistered =
    (pf::RegisterFigurePainter("hero_fake", std::make_unique<HeroFakePainter>()), true);

}  // namespace

std::string_view HeroSkinOfRider(std::string_view riderSkin) {
  if (riderSkin.starts_with(kRiderPrefix)) {
    const std::string_view digits = riderSkin.substr(kRiderPrefix.size());
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error == std::errc{} && end == digits.data() + digits.size() && index < std::size(kHeroSkins))
      return kHeroSkins[index];
  }
  return kHeroSkins[0];
}

}  // namespace pinfall
