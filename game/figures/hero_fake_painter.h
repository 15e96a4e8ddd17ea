// The cart rider's painter (figure "hero_fake"): the hero himself, sitting in the cart he
// rides until it hands him back. It draws through the hero's painter, so the rider looks
// exactly like the hero who climbed in: the cart names the skin by its index in the skin
// catalogue ("skin0" ... "skin4"), which is the hero's outfit of that place. "ride" rocks
// him gently with the cart, "happy" cheers, anything else breathes as idle.
#pragma once

#include <string_view>

namespace pinfall {

/// The hero skin a rider skin names ("skin2" is the third outfit; others the first).
std::string_view HeroSkinOfRider(std::string_view riderSkin);

}  // namespace pinfall
