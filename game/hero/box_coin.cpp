/*
 * Handles one bump of a coin box from start to finish. ActiveBoxCoin strikes the monsters on top,
 * takes one off the coin count, starts the hop and, while the count is not below zero, pays and
 * spawns the effect. The sprite change waits for the hop to end, so it is done by the tween's
 * callback.
 */
#include "game/hero/box_coin.h"

#include <algorithm>
#include <string_view>

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/pool/object_pool.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/engine.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_data.h"
#include "game/core/sound_manager.h"
#include "game/level/monsters/monster_base.h"

namespace pinfall {

void BoxCoin::OnCreate() {
  _spriteRenderer = gameObject().GetComponentInChildren<pf::SpriteRenderer>(true);
  TakeRest();
}

void BoxCoin::TakeRest() {
  _defaultPoss = transform().localPosition();
  _listPathTween = {_defaultPoss, _defaultPoss + pf::Vec2{0, kBumpHeight}, _defaultPoss};
}

void BoxCoin::ActiveBoxCoin() {
  // Comes before the hop is started, so the sweep measures the box where it stands.
  KillMonstersOnTop();
  // Keeps counting below zero. Starting from 1, the first bump reaches 0 and still pays; the
  // second reaches -1, pays nothing, but hops and sounds all the same.
  CountSpawnCoin -= 1;

  // A box at rest is measured where it stands, so one placed by code, pushed, or
  // carried off by a cart hops where it is; a bump cut short keeps the rest it had.
  if (!_pathTween.IsActive()) TakeRest();
  // Must follow the IsActive test above: once killed, a running hop would look like rest and its
  // raised position would become the new rest.
  _pathTween.Kill();
  _pathTween = pf::Tweens::PathLocal(transform(), _listPathTween, kBumpSeconds)
                   .SetEase(pf::Ease::Linear)
                   .SetDelay(kBumpDelay)
                   .OnComplete([self = pf::Ref<BoxCoin>(this)] {
                     // The box may be destroyed before the hop ends, hence the weak look-up.
                     BoxCoin* box = self.Get();
                     if (!box || box->CountSpawnCoin > 0) return;
                     if (pf::SpriteRenderer* sprite = box->_spriteRenderer.Get()) sprite->SetSprite(box->BoxGold2);
                   });

  if (CountSpawnCoin >= 0) {
    SaveLoadData::AddCoin(kCoinsPerPop);
    SaveLoadData::SaveData();
    if (pf::ObjectPool* pool = engine().GetSystem<pf::ObjectPool>()) {
      const GameManager* manager = GameManager::Instance.Get();
      pool->Spawn(manager ? manager->FxBoxCoin : "Fx/FxBoxCoin", transform().position() + pf::Vec2{0, kCoinRise});
    }
  }
  SoundManager& sound = SoundManager::Instance();
  sound.PlaySound(sound.BoxEmty, 1.0f);
}

void BoxCoin::KillMonstersOnTop() {
  const pf::SpriteRenderer* sprite = _spriteRenderer.Get();
  const pf::Bounds2 bounds = sprite ? sprite->bounds() : pf::Bounds2{transform().position(), {1, 1}};
  // For a sprite one unit high centred at 0, the box is 0.86 high around 0.5 and covers 0.07 to
  // 0.93, mostly above the sprite's centre.
  const pf::Vec2 center = bounds.center + pf::Vec2{0, kSweepRise};
  const pf::Vec2 size = bounds.size * kSweepScale;
  pf::Physics2D::OverlapBoxAll(center, size, transform().rotation(), pf::LayerMask::Everything(), overlaps_);

  // A monster with several colliders is still one monster: it jumps to its death once.
  struckMonsters_.clear();
  for (pf::Collider2D* collider : overlaps_) {
    if (!collider->gameObject().CompareTag(GameConfig::Monster)) continue;
    MonsterBase* monster = collider->gameObject().GetComponentInParent<MonsterBase>();
    if (!monster || std::find(struckMonsters_.begin(), struckMonsters_.end(), monster) != struckMonsters_.end())
      continue;
    struckMonsters_.push_back(monster);
    monster->MonsterDieJump();
  }
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::BoxCoin) {
  return pf::Describe<pinfall::BoxCoin>("BoxCoin")
      .Field("CountSpawnCoin", &pinfall::BoxCoin::CountSpawnCoin)
      .Field("BoxGold2", &pinfall::BoxCoin::BoxGold2)
      .Operation("ActiveBoxCoin", &pinfall::BoxCoin::ActiveBoxCoin);
}
