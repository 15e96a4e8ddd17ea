/*
 * Turns a line of nodes into a row of sprite objects and, if physics is on, into a chain of
 * bodies. Build measures the line, settles on a whole number of segments and places each at the
 * middle of its share, filling segments_. Hinge then reads segments_ back, gives each object a
 * body and collider, ties it to the one before, and pins the ends asked for. All of it happens
 * once, in OnCreate, so changing the fields later does not reshape the rope.
 */
#include "game/level/ropes/rope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/component_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"

namespace pinfall {

namespace {
constexpr const char* kTag = "Rope";
constexpr float kFallbackSegment = 0.3f;
constexpr float kThickness = 0.12f;
constexpr float kAngularDrag = 2.0f;
// Heavy enough that a ball or a box on the rope does not outweigh it many times over,
// which a chain of joints cannot hold without stretching.
constexpr float kSegmentMass = 0.5f;
// Bounds the objects and joints one rope can create, however long its line or short its sprite.
constexpr int kMaxSegments = 400;

// FNV-1a of the rope's name: the same draw of sprites on every run and every platform.
std::uint64_t NameSeed(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;
  // The cast to unsigned char keeps non-ASCII names hashing alike whether plain char is signed or
  // not.
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// Brings an angle difference into -180..180, the shorter way round: 350 becomes -10 and -190
// becomes 170. Without it, neighbours at 175 and -175 degrees would seem to bend by 350 instead of
// 10.
float Wrap180(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}
}  // namespace

void Rope::OnCreate() {
  Build();
  // Must follow Build, which lays the segments that Hinge joins.
  if (EnablePhysics) Hinge();
}

// The sprite's unscaled width; the fallback lets the layout go ahead with no render system or an
// unknown sprite name.
float Rope::SegmentLength(const std::string& sprite) const {
  if (const auto* render = engine().GetSystem<pf::RenderSystem>()) {
    const pf::SpriteLibrary& library = render->sprites();
    if (const pf::Sprite* s = library.Get(library.Find(sprite))) return s->size.x;
  }
  return kFallbackSegment;
}

void Rope::Build() {
  if (nodes.size() < 2 || SegmentsPrefabs.empty()) {
    pf::Log::Error(kTag, pf::Str(gameObject().name(), ": a rope needs two nodes and at least one segment sprite"));
    return;
  }
  for (const pf::Vec2& n : nodes)
    if (!std::isfinite(n.x) || !std::isfinite(n.y)) {
      pf::Log::Error(kTag, pf::Str(gameObject().name(), ": a node is not a finite point"));
      return;
    }
  std::vector<float> along(nodes.size(), 0.0f);
  // Running distance at each node: nodes (0, 0), (3, 0), (3, 4) give 0, 3, 7, and the last entry
  // is the whole length.
  for (std::size_t i = 1; i < nodes.size(); ++i) along[i] = along[i - 1] + (nodes[i] - nodes[i - 1]).Length();
  const float total = along.back();
  // The cap at 0.9 keeps 1 - overlap at 0.1 or more, since the segment scale divides by it; a
  // non-finite factor counts as no overlap.
  const float overlap = std::clamp(std::isfinite(overlapFactor) ? overlapFactor : 0.0f, 0.0f, 0.9f);
  // Fresh line covered per segment, measured on the first sprite alone even when several are
  // listed. The 0.01 floor keeps the division below from blowing up.
  const float nominal = std::max(0.01f, SegmentLength(SegmentsPrefabs.front()) * (1.0f - overlap));
  // Nodes that all coincide leave no line to fill, so nothing is laid.
  if (!(total > 0)) return;
  const float exact = total / nominal;
  // A line of 6 with a nominal 2.5 holds 2.4 segments: Round and Extend lay 2 with a step of 3,
  // Shrink lays 3 with a step of 2.
  int count = OverflowMode == LineOverflowMode::Shrink   ? static_cast<int>(std::ceil(exact))
              : OverflowMode == LineOverflowMode::Extend ? static_cast<int>(std::floor(exact))
                                                         : static_cast<int>(std::lround(exact));
  // At least one, since Extend rounds a line shorter than a segment down to 0.
  count = std::clamp(count, 1, kMaxSegments);
  const float step = total / static_cast<float>(count);

  // Finds the point at distance s along the line and the direction there, by walking to the leg
  // that contains s. With distances 0, 3, 7, s = 5 lies 2 units into the second leg. A leg of
  // almost no length gets direction (1, 0) rather than a division by zero.
  auto pointAt = [&](float s, pf::Vec2& dir) {
    std::size_t i = 1;
    while (i + 1 < along.size() && along[i] < s) ++i;
    const pf::Vec2 d = nodes[i] - nodes[i - 1];
    const float len = along[i] - along[i - 1];
    dir = len > 1e-6f ? d / len : pf::Vec2{1, 0};
    return nodes[i - 1] + dir * (s - along[i - 1]);
  };

  // Ropes with the same name and settings get the same Random picks, and renaming a rope can
  // change its look.
  pf::Random random(NameSeed(gameObject().name()));
  float previousAngle = 0;
  for (int i = 0; i < count; ++i) {
    pf::Vec2 dir;
    const pf::Vec2 middle = pointAt((static_cast<float>(i) + 0.5f) * step, dir);
    float angle = std::atan2(dir.y, dir.x) * pf::kRad2Deg;
    // Only the angle is limited; the middles stay on the line. At a 90 degree corner with a limit
    // of 45, the first segment past it turns to 45 and the next to 90. The first segment has no
    // neighbour to be held to and takes the line's own direction.
    if (useBendLimit && i > 0) {
      const float limit = std::max(0.0f, bendLimit);
      angle = previousAngle + std::clamp(Wrap180(angle - previousAngle), -limit, limit);
    }
    previousAngle = angle;
    const std::size_t pick = SegmentsMode == SegmentSelectionMode::Random
                                 ? static_cast<std::size_t>(random.Range(0, static_cast<int>(SegmentsPrefabs.size())))
                                 : static_cast<std::size_t>(i) % SegmentsPrefabs.size();
    const std::string& sprite = SegmentsPrefabs[pick];
    pf::GameObject& segment =
        gameObject().world().CreateObject(pf::Str(gameObject().name(), "_segment", i), &transform());
    segment.transform().SetLocalPosition(middle);
    segment.transform().SetLocalRotation(angle);
    const float spriteLength = SegmentLength(sprite);
    // Stretches the sprite to cover its step plus the overlap. With step 0.5, overlap 0.2 and a
    // sprite 0.5 long, the length wanted is 0.625, so the scale is 1.25. Thickness is unchanged.
    segment.transform().SetLocalScale({(step / (1.0f - overlap)) / spriteLength, 1.0f});
    auto& renderer = segment.AddComponent<pf::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.order = 4;
    segments_.emplace_back(segment);
  }
}

void Rope::Hinge() {
  std::vector<pf::GameObject*> laid;
  for (const pf::Ref<pf::GameObject>& ref : segments_)
    if (pf::GameObject* segment = ref.Get()) laid.push_back(segment);
  // When Build gave up early nothing was laid, and leaving here also keeps front() below from
  // being called on an empty sprite list.
  if (laid.empty()) return;
  const float half = 0.5f * SegmentLength(SegmentsPrefabs.front());
  // Neighbours are tied centre to centre by rigid links one step long. (A joint between
  // the touching ends would be nearly zero long, and such a joint has no direction to
  // hold along: the rope stretches like elastic and things fall through it.)
  const float step =
      laid.size() > 1 ? (laid[1]->transform().position() - laid[0]->transform().position()).Length() : 2 * half;
  for (std::size_t i = 0; i < laid.size(); ++i) {
    pf::GameObject& segment = *laid[i];
    auto& body = segment.AddComponent<pf::Rigidbody2D>();
    body.SetAngularDrag(kAngularDrag);
    body.SetMass(kSegmentMass);
    segment.AddComponent<pf::BoxCollider2D>().SetSize({2 * half, kThickness});
    // The first segment has no predecessor; each later one owns the joints that tie it back.
    if (i == 0) continue;
    auto& link = segment.AddComponent<pf::DistanceJoint2D>();
    link.SetConnectedBody(pf::Ref<pf::Rigidbody2D>(laid[i - 1]->GetComponent<pf::Rigidbody2D>()));
    link.SetAutoConfigureDistance(false);
    link.SetDistance(step);
    if (!useBendLimit) continue;
    // The touching ends of two neighbours part by step * sin(bend / 2) as they bend; a
    // rope-only tie that long keeps the bend within the limit (and idle while it is).
    const float limit = std::clamp(bendLimit, 1.0f, 179.0f);
    // For a step of 0.3 and a limit of 45 degrees the tie is about 0.115 long. The limit is kept
    // within 1..179 here, so a bendLimit of 0 still leaves a little give.
    auto& bend = segment.AddComponent<pf::DistanceJoint2D>();
    bend.SetConnectedBody(pf::Ref<pf::Rigidbody2D>(laid[i - 1]->GetComponent<pf::Rigidbody2D>()));
    // Half a step is divided by each segment's own scale to express it in local units: a step of
    // 0.6 at scale 1.2 gives 0.25. The two anchors are this segment's near end and the previous
    // one's far end.
    bend.SetAnchor({-0.5f * step / segment.transform().localScale().x, 0});
    bend.SetConnectedAnchor({0.5f * step / laid[i - 1]->transform().localScale().x, 0});
    bend.SetAutoConfigureDistance(false);
    bend.SetDistance(step * std::sin(0.5f * limit * pf::kDeg2Rad));
    bend.SetMaxDistanceOnly(true);
  }
  // An end hangs from its node by a rope-only tie half a step long, so it may turn there.
  auto pin = [&](pf::GameObject& segment, pf::Vec2 worldPoint) {
    auto& joint = segment.AddComponent<pf::DistanceJoint2D>();
    // No connected body is set, so the anchor is a fixed point in the world; hence the callers
    // convert node plus offset with TransformPoint.
    joint.SetConnectedAnchor(worldPoint);
    joint.SetAutoConfigureDistance(false);
    joint.SetDistance(0.5f * step);
    joint.SetMaxDistanceOnly(true);
  };
  if (HangFirstSegment) pin(*laid.front(), transform().TransformPoint(nodes.front() + FirstSegmentConnectionAnchor));
  if (HangLastSegment) pin(*laid.back(), transform().TransformPoint(nodes.back() + LastSegmentConnectionAnchor));
}

}  // namespace pinfall

PF_REGISTER_ENUM(pinfall::SegmentSelectionMode) {
  using pinfall::SegmentSelectionMode;
  return pf::DescribeEnum<SegmentSelectionMode>("SegmentSelectionMode")
      .Value("RoundRobin", SegmentSelectionMode::RoundRobin)
      .Value("Random", SegmentSelectionMode::Random);
}

PF_REGISTER_ENUM(pinfall::LineOverflowMode) {
  using pinfall::LineOverflowMode;
  return pf::DescribeEnum<LineOverflowMode>("LineOverflowMode")
      .Value("Round", LineOverflowMode::Round)
      .Value("Shrink", LineOverflowMode::Shrink)
      .Value("Extend", LineOverflowMode::Extend);
}

PF_REGISTER_COMPONENT(pinfall::Rope) {
  using pinfall::Rope;
  return pf::Describe<Rope>("Rope")
      .Field("SegmentsPrefabs", &Rope::SegmentsPrefabs)
      .Field("SegmentsMode", &Rope::SegmentsMode)
      .Field("OverflowMode", &Rope::OverflowMode)
      .Field("useBendLimit", &Rope::useBendLimit)
      .Field("bendLimit", &Rope::bendLimit)
      .Field("HangFirstSegment", &Rope::HangFirstSegment)
      .Field("FirstSegmentConnectionAnchor", &Rope::FirstSegmentConnectionAnchor)
      .Field("LastSegmentConnectionAnchor", &Rope::LastSegmentConnectionAnchor)
      .Field("HangLastSegment", &Rope::HangLastSegment)
      .Field("overlapFactor", &Rope::overlapFactor)
      .Field("nodes", &Rope::nodes)
      .Field("EnablePhysics", &Rope::EnablePhysics);
}
