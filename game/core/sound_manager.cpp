/*
 * Plays shared clips and music through three audio sources and sets three mixer groups from the
 * saved sound switch. Instance() returns the live manager or builds one; OnCreate claims
 * `instance`, finds the sources and fills the empty clip fields, and OnStart then applies the
 * switch. A source may be missing, so each use tests for null and does nothing without it. After
 * IsSoundOn changes, SettingSoundChanged must be called for the mixer to follow.
 */
#include "game/core/sound_manager.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/templates.h"
#include "engine/scene/world.h"
#include "engine/time/engine.h"
#include "game/core/game_config.h"
#include "game/core/save_load_data.h"

namespace pinfall {

namespace {
constexpr const char* kTag = "SoundManager";
constexpr float kOnDb = 0.0f;

// Reads the switch at the moment of the call, so each caller gets the current setting.
float SwitchDb() { return SaveLoadData::Data.IsSoundOn ? kOnDb : pf::AudioMixer::kSilenceDb; }

// The synthesised clip each shared clip falls back to when the template names none.
struct DefaultClip {
  // A pointer to member names a field without an object; OnCreate applies it to the manager being
  // set up.
  const pf::AudioClip* SoundManager::*field;
  const char* name;
};
constexpr DefaultClip kDefaultClips[] = {
    {&SoundManager::Button_red_on_Off, "button_red"},
    {&SoundManager::ButtonroundOnoff, "switch_click"},
    {&SoundManager::ButtonUI, "ui_click"},
    {&SoundManager::HomeMusic, "music_home"},
    {&SoundManager::GameMusic1, "music_game_1"},
    {&SoundManager::GameMusic2, "music_game_2"},
    {&SoundManager::GameMusic3, "music_game_3"},
    {&SoundManager::EatCoin, "coin"},
    {&SoundManager::EnemyDie, "enemy_die"},
    {&SoundManager::PopupWin, "popup_win"},
    {&SoundManager::PopupLose, "popup_lose"},
    {&SoundManager::BoxEmty, "box_empty"},
    {&SoundManager::PlayerDie, "player_die"},
    {&SoundManager::PlayerWin, "player_win"},
    {&SoundManager::PlayerJump, "jump"},
    {&SoundManager::InOutPipe, "pipe"},
    {&SoundManager::ScoreWin, "score_tick"},
    {&SoundManager::ActiveSkin, "skin_unlock"},
};

// Gives null for a child that is unset or gone as well as for one without an audio source.
pf::AudioSource* SourceOf(const pf::Ref<pf::GameObject>& child) {
  pf::GameObject* object = child.Get();
  return object != nullptr ? object->GetComponent<pf::AudioSource>() : nullptr;
}
}  // namespace

pf::Ref<SoundManager> SoundManager::instance;

SoundManager& SoundManager::Instance() {
  // Tried in order: the live manager, one built from the template, then a bare one. The template's
  // component is accepted only if it has claimed `instance`, which shows that its OnCreate
  // completed the setup.
  if (SoundManager* live = instance.Get()) return *live;
  pf::Engine* engine = pf::Engine::Current();
  PF_ASSERT(engine != nullptr, "SoundManager::Instance needs a running engine");
  if (pf::GameObject* root = pf::Templates::Instantiate(engine->world(), "SoundManager"))
    if (SoundManager* made = root->GetComponent<SoundManager>(); made != nullptr && instance == made) return *made;
  // Without its template the game still runs, silently: a bare manager with no sources.
  pf::Log::Error(kTag, "the template \"SoundManager\" is missing or broken; sound is off for this run");
  pf::GameObject& object = engine->world().CreateObject("SoundManager");
  // With no children its source references stay null, so the play methods return without playing,
  // and callers still get a valid reference.
  return object.AddComponent<SoundManager>();
}

void SoundManager::OnCreate() {
  // The first manager wins. A second one, such as a copy in a newly loaded scene, removes its own
  // object and leaves `instance` alone.
  if (instance && instance.Get() != this) {
    gameObject().world().Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject().world().DontDestroyOnLoad(gameObject());
  soundAudioSource = SourceOf(sound);
  musicAudioSource = SourceOf(music);
  uiAudioSource = SourceOf(ui);
  pf::ClipLibrary& clips = pf::AudioSystem::Of(engine()).clips();
  // Only null fields are filled, so a clip already named by the template is kept.
  for (const DefaultClip& entry : kDefaultClips)
    if (this->*entry.field == nullptr) this->*entry.field = clips.Find(entry.name);
}

void SoundManager::OnStart() {
  // Keeps a duplicate that OnCreate turned away from restarting music or touching the mixer.
  if (instance != this) return;
  SettingSoundChanged();
}

void SoundManager::OnDestroy() {
  // Without the test, a duplicate being destroyed would clear the reference to the live manager.
  if (instance == this) instance.Reset();
}

pf::AudioMixer& SoundManager::Mixer() { return pf::AudioSystem::Of(engine()).mixer(); }

void SoundManager::PlaySound(const pf::AudioClip* clip, float volume, bool uiSource) {
  // Tested before the switch, so a missing clip is reported even while sound is off.
  if (clip == nullptr) {
    pf::Log::Error(kTag, "sound not found in sound data");
    return;
  }
  if (!SaveLoadData::Data.IsSoundOn) return;
  pf::AudioSource* source = uiSource ? uiAudioSource.Get() : soundAudioSource.Get();
  if (source == nullptr) return;
  // Set on the shared source, so it stays there until the next PlaySound on that source.
  source->volume = volume;
  source->PlayOneShot(clip);
}

void SoundManager::PlayMusic(const pf::AudioClip* clip) {
  if (clip == nullptr) {
    pf::Log::Error("SDS", "AudioClip is null, CANNOT PLAY");
    return;
  }
  // The switch is not consulted here: with sound off the music still runs, and its mixer group
  // keeps it silent.
  pf::AudioSource* source = musicAudioSource.Get();
  if (source == nullptr) return;
  source->Stop();
  source->clip = clip;
  source->Play();
}

void SoundManager::StopMusic() {
  if (pf::AudioSource* source = musicAudioSource.Get()) source->Stop();
}

// The pitch stays on the source; PlayMusic does not reset it for the next clip.
void SoundManager::PitchMusic(float pitch) {
  if (pf::AudioSource* source = musicAudioSource.Get()) source->pitch = pitch;
}

void SoundManager::SettingSoundChanged() {
  // Plays whatever clip the source holds, whichever way the switch was turned; the levels set
  // below decide whether it is heard.
  if (pf::AudioSource* source = musicAudioSource.Get()) source->Play();
  const float db = SwitchDb();
  pf::AudioMixer& mixer = Mixer();
  mixer.SetFloat(GameConfig::SETTING_SOUND_EFFECT_VOLUME, db);
  mixer.SetFloat(GameConfig::SETTING_MUSIC_VOLUME, db);
  mixer.SetFloat(GameConfig::SETTING_UI_VOLUME, db);
}

// Leaves the saved switch alone, so UnmuteSound can go back to the player's choice.
void SoundManager::MuteSound() {
  Mixer().SetFloat(GameConfig::SETTING_SOUND_EFFECT_VOLUME, pf::AudioMixer::kSilenceDb);
}

// Goes through the switch instead of straight to 0 dB, so unmuting cannot turn effects on for a
// player who has sound off.
void SoundManager::UnmuteSound() { Mixer().SetFloat(GameConfig::SETTING_SOUND_EFFECT_VOLUME, SwitchDb()); }

void SoundManager::StopSound() {
  if (pf::AudioSource* source = soundAudioSource.Get()) source->Stop();
  if (pf::AudioSource* source = uiAudioSource.Get()) source->Stop();
  // The effects group stays silent until UnmuteSound or SettingSoundChanged runs; the interface
  // group keeps its level.
  MuteSound();
}

}  // namespace pinfall

// The strings are the names by which scene and template data reach these members, so changing one
// breaks the data that uses it. The three audio source references are not listed because OnCreate
// takes them from the child objects.
PF_REGISTER_COMPONENT(pinfall::SoundManager) {
  using pinfall::SoundManager;
  return pf::Describe<SoundManager>("SoundManager")
      .Field("Button_red_on_Off", &SoundManager::Button_red_on_Off)
      .Field("ButtonroundOnoff", &SoundManager::ButtonroundOnoff)
      .Field("ButtonUI", &SoundManager::ButtonUI)
      .Field("HomeMusic", &SoundManager::HomeMusic)
      .Field("GameMusic1", &SoundManager::GameMusic1)
      .Field("GameMusic2", &SoundManager::GameMusic2)
      .Field("GameMusic3", &SoundManager::GameMusic3)
      .Field("EatCoin", &SoundManager::EatCoin)
      .Field("EnemyDie", &SoundManager::EnemyDie)
      .Field("PopupWin", &SoundManager::PopupWin)
      .Field("PopupLose", &SoundManager::PopupLose)
      .Field("BoxEmty", &SoundManager::BoxEmty)
      .Field("PlayerDie", &SoundManager::PlayerDie)
      .Field("PlayerWin", &SoundManager::PlayerWin)
      .Field("PlayerJump", &SoundManager::PlayerJump)
      .Field("InOutPipe", &SoundManager::InOutPipe)
      .Field("ScoreWin", &SoundManager::ScoreWin)
      .Field("ActiveSkin", &SoundManager::ActiveSkin)
      .Field("sound", &SoundManager::sound)
      .Field("music", &SoundManager::music)
      .Field("ui", &SoundManager::ui)
      .Operation("StopMusic", &SoundManager::StopMusic)
      .Operation("SettingSoundChanged", &SoundManager::SettingSoundChanged)
      .Operation("MuteSound", &SoundManager::MuteSound)
      .Operation("UnmuteSound", &SoundManager::UnmuteSound)
      .Operation("StopSound", &SoundManager::StopSound)
      .Operation("PitchMusic", &SoundManager::PitchMusic);
}
