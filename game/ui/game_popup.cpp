/*
 * Moves popups on and off one static stack whose front entry is the top. Show activates a popup
 * and inserts it at the front; Hide deactivates and erases the front, then brings back the next
 * one. An animated close takes two steps: DefaultClosePopup plays the hide state and stores an
 * action, and AnimationCall_Hide runs that action once the animation reports its end. The entries
 * are references that read null once their popup is destroyed, so Top, Hide and OnEscapeKeyClicked
 * drop such entries before they use the stack.
 */
#include "game/ui/game_popup.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/data/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/super_image.h"
#include "game/ui/ui_manager.h"

namespace pinfall {

std::vector<pf::Ref<GamePopup>> GamePopup::currentPopups;

void GamePopup::OnCreate() {
  rect_ = &pf::RectTransform::Ensure(gameObject());
  if (!animatorController) animatorController = gameObject().GetComponent<pf::Animator>();
}

pf::RectTransform* GamePopup::rectTransform() {
  // Covers a caller that asks for the rectangle before OnCreate has stored it.
  if (!rect_) rect_ = &pf::RectTransform::Ensure(gameObject());
  return rect_.Get();
}

void GamePopup::DropDestroyed() {
  std::erase_if(currentPopups, [](const pf::Ref<GamePopup>& p) { return !p; });
}

GamePopup* GamePopup::Top() {
  DropDestroyed();
  return currentPopups.empty() ? nullptr : currentPopups.front().Get();
}

void GamePopup::PlayShow(GamePopup& target, const std::string& state) {
  if (pf::Animator* animator = target.animatorController.Get()) animator->Play(state, 0.0f);
}

void GamePopup::Show(GamePopup* popup, bool hideLastPopup, const PopupData& data, Action callback,
                     bool showSuperImage) {
  if (!currentPopups.empty()) {
    if (!currentPopups.front()) {
      currentPopups.erase(currentPopups.begin());
    } else {
      // This must come before `popup` is activated: when `popup` is already the top, it is
      // switched off here and on again just below. In the other order it would end up hidden.
      currentPopups.front()->gameObject().SetActive(!hideLastPopup);
    }
  }
  if (popup != nullptr) {
    popup->gameObject().SetActive(true);
    // Both flags stay with the popup, since Hide reads isShowSuperImage later to decide whether
    // the dimmer returns with it.
    popup->isShowSuperImage = showSuperImage;
    popup->isHideLastPopup = hideLastPopup;
    if (popup->animatorController) PlayShow(*popup, popup->animationShow);
    if (UiManager* ui = UiManager::Instance.Get()) {
      if (showSuperImage) ui->ShowSuperImage(popup->rectTransform(), popup->Margin);
      else ui->HideSuperImage();
    }
    // A popup shown again while still on the stack moves to the top instead of standing
    // there twice: a second entry would bring it back after it was hidden.
    std::erase_if(currentPopups, [popup](const pf::Ref<GamePopup>& p) { return p == popup; });
    currentPopups.insert(currentPopups.begin(), pf::Ref<GamePopup>(popup));
  }
  // Stored on the object that Show was called on, and replaced even when `popup` is null. Hide
  // runs it only if it is called on that same object while it is the top.
  closeCallback = std::move(callback);
}

void GamePopup::Hide(bool isStopAnimHide) {
  // With A on top of B, calling Hide on B takes A off and brings B back. No closeCallback runs
  // then, because the popup taken off is not the one Hide was called on.
  DropDestroyed();
  if (!currentPopups.empty()) {
    GamePopup& top = *currentPopups.front();
    top.gameObject().SetActive(false);
    if (UiManager* ui = UiManager::Instance.Get()) ui->HideSuperImage();
    const bool wasThis = &top == this;
    // The entry goes before the callback runs, so a callback that shows or hides popups works on a
    // stack without this one.
    currentPopups.erase(currentPopups.begin());
    if (wasThis && closeCallback) {
      // Runs a copy, because the callback may call Show on this object and so replace
      // closeCallback while it is still executing.
      Action callback = closeCallback;
      callback();
    }
  }
  // Read again after the callback, which may have changed the stack; the popup brought forward can
  // be one the callback has just shown.
  GamePopup* next = Top();
  if (next == nullptr) return;
  next->gameObject().SetActive(true);
  if (animatorController && !isStopAnimHide) PlayShow(*next, animationShow);
  if (next->isShowSuperImage) {
    if (UiManager* ui = UiManager::Instance.Get()) {
      // The order of the two moves matters: the dimmer goes last among its siblings first, then
      // the popup goes after it, which leaves the dimmer directly behind the popup.
      if (::pinfall::SuperImage* dimmer = ui->SuperImage()) dimmer->transform().SetAsLastSibling();
      ui->ShowSuperImage(next->rectTransform(), next->Margin);
    }
    next->transform().SetAsLastSibling();
  }
}

void GamePopup::OnEscapeKeyClicked() {
  DropDestroyed();
  // No action is stored on this path, so the end of the animation relies on AnimationCall_Hide to
  // take the popup off. An empty stack goes to Hide, which then finds nothing to do.
  if (currentPopups.size() == 1 && currentPopups.front()->animatorController) {
    currentPopups.front()->animatorController->Play(animationHide, 0.0f);
  } else {
    Hide(true);
  }
}

void GamePopup::DefaultClosePopup(Action eventAnimEnd) {
  GamePopup* top = Top();
  // Without an animator no end event would ever arrive, so the top is hidden right away.
  if (top == nullptr || !top->animatorController) {
    Hide(true);
    return;
  }
  top->animatorController->Play(animationHide, 0.0f);
  // An action left from an earlier close must not run again at the end of this one.
  EventEndPopup = std::move(eventAnimEnd);
}

void GamePopup::AnimationCall_Hide() {
  // The member is emptied before the action runs, so the action may start another close and store
  // its own follow-up without losing it. The explicit null is needed because a moved-from
  // std::function has an unspecified value.
  Action action = std::move(EventEndPopup);
  EventEndPopup = nullptr;
  // A given action has to take the popup off the stack itself, as ButtonBack and
  // CloseAndEnterCurrentLevel do by calling Hide(true) in theirs.
  if (action) {
    action();
    return;
  }
  // Closed without an action: the popup still goes, rather than staying on the stack
  // invisible with the dimmer up and taking the touches.
  if (Top() == this) Hide(true);
  else if (std::find(currentPopups.begin(), currentPopups.end(), pf::Ref<GamePopup>(this)) == currentPopups.end())
    gameObject().SetActive(false);
}

void GamePopup::ClearAllPopup() {
  for (const pf::Ref<GamePopup>& popup : currentPopups)
    if (GamePopup* p = popup.Get()) p->gameObject().SetActive(false);
  // Emptying the list directly, not through Hide, means that no closeCallback runs and no lower
  // popup is reactivated on the way.
  currentPopups.clear();
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::GamePopup) {
  return pf::Describe<pinfall::GamePopup>("GamePopup")
      .Field("Margin", &pinfall::GamePopup::Margin)
      .Field("animatorController", &pinfall::GamePopup::animatorController)
      .Field("animationShow", &pinfall::GamePopup::animationShow)
      .Field("animationHide", &pinfall::GamePopup::animationHide)
      .Field("handlesEscapeKey", &pinfall::GamePopup::handlesEscapeKey)
      .Operation("AnimationCall_Hide", &pinfall::GamePopup::AnimationCall_Hide)
      .Operation("OnEscapeKeyClicked", &pinfall::GamePopup::OnEscapeKeyClicked);
}
