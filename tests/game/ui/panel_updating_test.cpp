/*
 * Checks that ButtonHome on the notice empties the whole popup stack and not just its own entry,
 * stops the music and requests the loading scene. Another popup lies beneath and music is started
 * first, so each effect has something to undo. No frame is stepped after the press, so the scene
 * load is still pending when it is read.
 */
#include "game/ui/panel_updating.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "game/core/sound_manager.h"
#include "tests/game/ui/popup_test_support.h"

namespace pinfall {
namespace {

using PanelUpdatingTest = test::PopupTest;

TEST_F(PanelUpdatingTest, HomeClearsThePopupsStopsTheMusicAndGoesBackToTheLoadingScene) {
  GamePopup& below = MakePopup("Below", false);
  Show(below, false);
  SoundManager& sound = SoundManager::Instance();
  sound.PlayMusic(sound.GameMusic1);
  PanelUpdating* notice = ui_->ShowPopup<PanelUpdating>();
  ASSERT_NE(notice, nullptr);

  notice->ButtonHome();
  EXPECT_FALSE(sound.musicAudioSource->isPlaying());
  EXPECT_TRUE(GamePopup::currentPopups.empty());
  EXPECT_FALSE(notice->gameObject().activeSelf());
  EXPECT_FALSE(Active(below));
  EXPECT_EQ(world().pendingSceneLoad(), "LoadingGame");
  EXPECT_EQ(engine().GetSystem<pf::AudioSystem>()->CountPlaying("ui_click"), 1) << "the click, on the interface source";
}

}  // namespace
}  // namespace pinfall
