#include "game/ui/tutorial/tutorial_lv0.h"

#include "engine/data/component_registry.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/transform.h"
#include "engine/time/engine.h"
#include "engine/tween/tweens.h"
#include "game/services/analytics_manager.h"
#include "game/services/attribution_manager.h"

namespace pinfall {

void TutorialLv0::OnStart() {
  SendFirstTutorialEvents();
  pf::GameObject* hand = _hand.Get();
  const pf::GameObject* right = _btnRight.Get();
  if (hand && right) hand->transform().SetPosition(right->transform().position());
}

void TutorialLv0::SendFirstTutorialEvents() {
  pf::PreferenceStore& prefs = engine().prefs();
  if (prefs.GetInt(kTutorialKey) != 0) return;
  // Marked before sending: an event the services drop now is never tried again, so no
  // install ever reports its first tutorial twice.
  prefs.SetInt(kTutorialKey, 1);
  prefs.Save();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.Get()) analytics->Event_Tuto_Completed();
  if (AttributionManager* attribution = AttributionManager::Instance.Get()) attribution->Event_Tuto_Completed();
}

void TutorialLv0::OnStep2() { SlideTo(_btnLeft); }

void TutorialLv0::OnStep3() { SlideTo(_btnRight); }

void TutorialLv0::SlideTo(const pf::Ref<pf::GameObject>& button) {
  pf::GameObject* hand = _hand.Get();
  const pf::GameObject* target = button.Get();
  if (!hand || !target) return;
  // A new slide starts from where the hand stands, not where the last one was going.
  slide_.Kill();
  slide_ = pf::Tweens::Move(hand->transform(), target->transform().position(), kSlideTime);
}

void TutorialLv0::OnComplete() {
  if (pf::GameObject* hand = _hand.Get()) hand->SetActive(false);
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::TutorialLv0) {
  using pinfall::TutorialLv0;
  return pf::Describe<TutorialLv0>("TutorialLv0")
      .Field("_hand", &TutorialLv0::_hand)
      .Field("_btnLeft", &TutorialLv0::_btnLeft)
      .Field("_btnRight", &TutorialLv0::_btnRight)
      .Operation("OnStep2", &TutorialLv0::OnStep2)
      .Operation("OnStep3", &TutorialLv0::OnStep3)
      .Operation("OnComplete", &TutorialLv0::OnComplete);
}
