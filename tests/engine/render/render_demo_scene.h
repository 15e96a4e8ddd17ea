// The render demo scene: a small level made of the starter art (sky, ground, a pull pin,
// the hero, the chest, coins, lava and water drops, a mushroom, spikes), a line, world
// text, and a screen-space bar with a button, as the interface canvas would draw it. It
// is what the committed screenshot docs/screenshots/render-test-scene.png shows.
#pragma once

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/draw_source.h"
#include "engine/render/figure_renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/world.h"

namespace pf::test {

/// Screen-space bar and button standing in for the interface canvas.
class DemoInterface final : public DrawSource {
 public:
  void CollectDraws(DrawList& list, const RenderContext& context) override {
    const ScreenRect v = context.viewport;
    const float k = v.w / 540.0f;  // laid out for 540 pixels across
    DrawKey key;
    key.space = DrawSpace::Screen;
    auto sprite = [&](const char* name, Vec2 centre, Vec2 size, SpriteDrawMode mode = SpriteDrawMode::Simple) {
      const SpriteId id = context.sprites->Find(name);
      const Sprite* art = context.sprites->Get(id);
      if (!art) return;
      SpriteDraw d;
      d.drawMode = mode;
      d.size = art->size;
      Vec2 scale{size.x / art->size.x, size.y / art->size.y};
      if (mode != SpriteDrawMode::Simple) {
        // Sliced to the size in sprite units, then scaled to pixels.
        d.size = {art->size.y * size.x / size.y, art->size.y};
        scale = {size.y / art->size.y, size.y / art->size.y};
      }
      // Sprites are drawn y up; the screen runs y down.
      list.AddSprite(key, Affine2{scale.x * k, 0, 0, -scale.y * k, v.x + centre.x * k, v.y + centre.y * k}, id, d);
    };
    auto text = [&](const char* s, Vec2 at, float size, Color color, TextAlign align = TextAlign::Center) {
      TextStyle style;
      style.size = size * k;
      style.color = color;
      style.bold = true;
      style.align = align;
      list.AddText(key, Affine2{1, 0, 0, 1, v.x + at.x * k, v.y + at.y * k}, s, style);
    };
    // Top bar: level title and the coin counter.
    list.AddRoundedRect(
        key, Affine2{k, 0, 0, k, v.x, v.y}, {12, 12}, {528, 76}, 18,
        Paint::Linear(Color::FromRgb(0x4A5270, 0.92f), {0, 12}, Color::FromRgb(0x2E3450, 0.92f), {0, 76}),
        Stroke{Color::FromRgb(0x1A1E30), 3});
    text("LEVEL 7", {270, 44}, 30, Color::White());
    sprite("icon_coin", {418, 44}, {40, 40});
    text("1250", {444, 44}, 24, Color::FromRgb(0xFFE27A), TextAlign::Left);
    sprite("icon_home", {48, 44}, {44, 44});
    // Bottom: the move buttons and a play button with its label.
    sprite("ui_button_blue", {84, 890}, {112, 84}, SpriteDrawMode::Sliced);
    sprite("icon_arrow_left", {84, 888}, {50, 50});
    sprite("ui_button_blue", {456, 890}, {112, 84}, SpriteDrawMode::Sliced);
    sprite("icon_arrow_right", {456, 888}, {50, 50});
    sprite("ui_button_green", {270, 890}, {220, 88}, SpriteDrawMode::Sliced);
    sprite("icon_play", {210, 888}, {44, 44});
    text("PLAY", {290, 888}, 32, Color::White());
  }
};

/// Builds the demo level into `world` (the camera included).
inline void BuildDemoScene(World& world) {
  GameObject& eye = world.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.size = 6.4f;
  camera.keepHalfWidth = 3.6f;
  camera.backgroundColor = Color::FromRgb(0x9ED8F6);

  auto sprite = [&](const char* name, Vec2 at, float rotation = 0, Vec2 scale = {1, 1}) -> SpriteRenderer& {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetLocalRotation(rotation);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = name;
    return r;
  };
  auto sliced = [&](const char* name, Vec2 at, Vec2 size, int order = 0) -> SpriteRenderer& {
    SpriteRenderer& r = sprite(name, at);
    r.drawMode = SpriteDrawMode::Sliced;
    r.size = size;
    r.order = order;
    return r;
  };

  sprite("bg_sky", {0, 0}, 0, {1.2f, 1.05f}).sortingLayer = "Background";
  sliced("ground", {0, -5.6f}, {7.6f, 1.8f});
  sliced("ground", {-2.2f, -0.6f}, {3.4f, 0.8f});
  sliced("wall", {3.3f, -2.7f}, {0.8f, 4.0f});
  sliced("ground_dirt", {2.3f, 2.4f}, {3.0f, 0.7f});
  SpriteRenderer& pin = sliced("pin", {0.9f, -1.4f}, {3.6f, 0.6f}, 5);
  pin.transform().SetLocalRotation(-8);
  sprite("spikes", {-0.4f, -4.7f}, 0, {1.2f, 1.0f}).order = 2;
  sprite("rock_ball", {1.9f, 3.2f});
  sprite("coin_box", {-2.4f, 2.2f});
  for (int i = 0; i < 3; ++i) sprite("coin", {-3.0f + 0.6f * static_cast<float>(i), 0.35f}).order = 3;
  sprite("lever_base", {-3.0f, -4.7f}).order = 1;
  SpriteRenderer& stick = sprite("lever_stick", {-3.0f, -4.65f}, 28);
  stick.order = 0;
  sprite("chain", {2.2f, 5.0f}, 0, {1, 1}).drawMode = SpriteDrawMode::Simple;
  // A pool of lava drops held up by the pin, and water drops above the right platform.
  for (int i = 0; i < 22; ++i) {
    const float x = 0.2f + 0.21f * static_cast<float>(i % 11);
    const float y = -0.95f - 0.16f * static_cast<float>(i % 11) * 0.14f + 0.2f * static_cast<float>(i / 11);
    sprite("lava_dot", {x, y}).order = 4;
  }
  for (int i = 0; i < 16; ++i) {
    const float x = 1.2f + 0.22f * static_cast<float>(i % 8);
    const float y = 2.95f + 0.2f * static_cast<float>(i / 8);
    sprite("water_dot", {x, y}).order = 4;
  }

  auto figure = [&](const char* name, const char* animation, Vec2 at, float time, bool flip = false) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    auto& f = o.AddComponent<FigureRenderer>();
    f.figure = name;
    f.animation = animation;
    f.time = time;
    f.flip = flip;
    f.order = 10;
    return &f;
  };
  figure("hero", "walk", {-1.9f, -4.7f}, 0.15f)->skin = "Purple";
  figure("treasure", "close", {2.3f, -4.7f}, 0.2f);
  figure("mushroom", "walk", {-2.3f, -0.2f}, 0.2f, true);

  // A guide line from the lever to the pin, bending once; drawn in the object's space.
  GameObject& beam = world.CreateObject("beam");
  beam.transform().SetPosition({-3.0f, -3.6f});
  auto& line = beam.AddComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.positions = {{0, 0}, {0.9f, 1.4f}, {2.2f, 1.9f}};
  line.startWidth = 0.12f;
  line.endWidth = 0.05f;
  line.startColor = Color::FromRgb(0xFF5A3C);
  line.endColor = Color::FromRgb(0xFFD23C);
  line.roundCaps = true;
  line.order = 8;

  GameObject& sign = world.CreateObject("sign");
  sign.transform().SetPosition({0, 4.35f});
  auto& label = sign.AddComponent<TextRenderer>();
  label.text = "Pull the pin!";
  label.fontSize = 0.5f;
  label.bold = true;
  label.color = Color::FromRgb(0x2E3450);
  label.order = 20;
}

}  // namespace pf::test
