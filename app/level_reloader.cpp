#include "app/level_reloader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/data/templates.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/ui/level_flow.h"
#include "game/ui/ui_manager.h"

namespace pinfall {
namespace {

constexpr const char* kTag = "Reload";
// Above the game and its interface, below nothing.
constexpr int kOverlayLayer = 1 << 21;

bool IsLevelScene(const std::string& scene) { return scene.starts_with("Level "); }

}  // namespace

LevelReloader::LevelReloader(pf::Engine& engine, pf::RenderSystem& render, bool watch)
    : engine_(engine), render_(render), watch_(watch) {
  render_.AddDrawSource(this);
}

LevelReloader::~LevelReloader() { render_.RemoveDrawSource(this); }

std::filesystem::file_time_type LevelReloader::FileTime(const std::filesystem::path& file) const {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(file, ec);
  return ec ? std::filesystem::file_time_type{} : time;
}

bool LevelReloader::Reload() {
  const std::string scene = engine_.world().activeScene().name();
  if (!IsLevelScene(scene)) return false;
  const std::filesystem::path file = pf::SceneLoader::ScenePath(scene);
  watchedScene_ = scene;
  watchedTime_ = FileTime(file);
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  errors_.clear();
  if (!in.good() && text.empty()) {
    errors_.push_back(pf::Str(file.string(), ": cannot be read"));
  } else {
    // Templates first, so a scene that uses an edited template is checked against it.
    pf::Templates::ClearCache();
    const auto prepared = pf::SceneLoader::PrepareScene(file.filename().string(), text, scene);
    errors_ = prepared->errors();
  }
  if (!errors_.empty()) {
    pf::Log::Error(kTag, pf::Str("\"", scene, "\" was not reloaded: its file has ", errors_.size(),
                                 errors_.size() == 1 ? " error" : " errors"));
    for (const std::string& e : errors_) pf::Log::Error(kTag, e);
    return false;
  }
  pf::Log::Info(kTag, pf::Str("reloading \"", scene, "\" from ", file.string()));
  // A win or lose panel, or the pause panel, belongs to the level that goes.
  if (UiManager* ui = UiManager::Instance.Get()) ui->ClearPopup();
  ResetBars();
  // An edited sprite shows with the level, and no cached picture keeps the old one.
  render_.ReloadArt();
  engine_.world().LoadScene(scene);
  return true;
}

void LevelReloader::ProcessInput() {
  const pf::Input* input = pf::Input::Find(engine_);
  if (input && input->GetKeyDown("F5")) Reload();
}

void LevelReloader::Animate(float, float unscaledDeltaTime) {
  if (!watch_) return;
  sinceLook_ += unscaledDeltaTime;
  if (sinceLook_ < kWatchSeconds) return;
  sinceLook_ = 0;
  const std::string scene = engine_.world().activeScene().name();
  if (!IsLevelScene(scene)) return;
  const auto time = FileTime(pf::SceneLoader::ScenePath(scene));
  if (scene != watchedScene_) {
    // A level entered the ordinary way: its file as it is now is the one in play.
    watchedScene_ = scene;
    watchedTime_ = time;
    return;
  }
  if (time != watchedTime_) Reload();
}

void LevelReloader::CollectDraws(pf::DrawList& list, const pf::RenderContext& context) {
  if (errors_.empty()) return;
  const float width = context.targetSize.x;
  const float u = width / 540.0f;
  pf::DrawKey key;
  key.space = pf::DrawSpace::Screen;
  key.sortingLayer = kOverlayLayer;
  const float lineHeight = 22 * u;
  pf::TextStyle style;
  style.size = 18 * u;
  style.align = pf::TextAlign::Left;
  style.baseline = pf::TextBaseline::Top;
  style.wrapWidth = width - 20 * u;
  style.color = pf::Color::White();
  // Wrapped lines, reckoned from an average glyph of about half the font size, so the
  // backing fits the text without measuring it.
  const auto linesOf = [&](const std::string& text) {
    const float perLine = std::max(1.0f, style.wrapWidth / (0.52f * style.size));
    return std::ceil(static_cast<float>(text.size()) / perLine);
  };
  float lines = 1;
  for (const std::string& e : errors_) lines += linesOf(e);
  list.AddRect(key, pf::Affine2{}, {0, 0}, {width, lineHeight * (lines + 0.5f) + 16 * u},
               pf::Paint::Solid(pf::Color::FromRgb(0x3A0E0E, 0.88f)));
  pf::Affine2 place;
  place.tx = 10 * u;
  place.ty = 8 * u;
  style.bold = true;
  list.AddText(key, place, "Not reloaded (F5 tries again):", style);
  style.bold = false;
  place.ty += lineHeight * 1.4f;
  for (const std::string& e : errors_) {
    list.AddText(key, place, e, style);
    place.ty += lineHeight * linesOf(e);
  }
}

}  // namespace pinfall
