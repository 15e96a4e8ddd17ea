/*
 * Runs a sliding-tile puzzle: a button flags all tiles with one direction and starts their slides,
 * and each finished slide calls back into CheckWin. The win test picks a path by the number of
 * tiles and follows it with rays from tile 1, expecting the next Id at every step. IsMove refuses
 * presses while a move is under way, and solved_ makes the rewards happen once.
 */
#include "game/level/controllers/level71_controller.h"

#include "engine/data/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/level/controllers/insert_id.h"
#include "game/level/mechanisms/bar_in_out.h"

namespace pinfall {

namespace {
enum Direction { kLeft, kRight, kUp, kDown };
}  // namespace

void Level71Controller::OnStart() {
  // The win walk starts from this tile; if no tile has Id 1, InsertId_1 is not set here and an
  // empty one makes every check fail.
  for (const pf::Ref<InsertId>& tile : LstInsertIds)
    if (InsertId* piece = tile.Get(); piece && piece->Id == 1) InsertId_1 = piece;
}

void Level71Controller::ButtonMoveLeft() { Move(kLeft); }
void Level71Controller::ButtonMoveRight() { Move(kRight); }
void Level71Controller::ButtonMoveUp() { Move(kUp); }
void Level71Controller::ButtonMoveDown() { Move(kDown); }

void Level71Controller::Move(int direction) {
  if (IsMove) return;
  IsMove = true;
  for (const pf::Ref<InsertId>& tile : LstInsertIds)
    if (InsertId* piece = tile.Get()) {
      // All four flags are written on every move, because a tile acts on the first one it finds
      // set and an old direction could win over the new one.
      piece->MoveLeft = direction == kLeft;
      piece->MoveRight = direction == kRight;
      piece->MoveUp = direction == kUp;
      piece->MoveDown = direction == kDown;
    }
  // A separate pass, so that every tile has its new flags before the first one looks and slides.
  for (const pf::Ref<InsertId>& tile : LstInsertIds)
    if (InsertId* piece = tile.Get()) piece->SlidingItem();
}

bool Level71Controller::CheckWin() {
  // The size counts list entries, including empty references; sizes other than 4 and 6 can never
  // win.
  switch (LstInsertIds.size()) {
    case 6: return CheckWin6Block();
    case 4: return CheckWin4Block();
    default: return false;
  }
}

// Right, down, left from tile 1 must meet 2, 3 and 4. The path has one step fewer than there are
// tiles, since tile 1 is the start.
bool Level71Controller::CheckWin4Block() { return WalkPath({{1, 0}, {0, -1}, {-1, 0}}); }

bool Level71Controller::CheckWin6Block() { return WalkPath({{1, 0}, {1, 0}, {0, -1}, {-1, 0}, {-1, 0}}); }

// Each step looks from the tile found last, not from tile 1. For four tiles, the ray right of 1
// must meet Id 2, the ray below 2 Id 3, and the ray left of 3 Id 4; a gap, a wall or a wrong Id
// ends the walk with false.
bool Level71Controller::WalkPath(const std::vector<pf::Vec2>& steps) {
  const InsertId* piece = InsertId_1.Get();
  if (!piece) return false;
  int next = 2;
  for (const pf::Vec2 direction : steps) {
    pf::Physics2D::RaycastAll(piece->transform().position(), direction, InsertId::kLookAhead, LayerHit, hits_);
    // The first hit is the tile the ray starts in.
    if (hits_.size() < 2 || !hits_[1].collider) return false;
    // The collider may sit on a child of the tile, so the parents are searched as well.
    const InsertId* neighbour = hits_[1].collider->gameObject().GetComponentInParent<InsertId>();
    if (!neighbour || neighbour->Id != next) return false;
    piece = neighbour;
    ++next;
  }
  // Every tile calls in when its slide ends; the level opens once.
  if (solved_) return true;
  solved_ = true;
  if (pf::GameObject* done = Complete.Get()) done->SetActive(true);
  if (BarInOut* clip = Clip1.Get()) clip->ChangInOutBool(true);
  if (BarInOut* clip = Clip2.Get()) clip->ChangInOutBool(false);
  // No longer kinematic, the ball is now moved by gravity and contacts.
  if (pf::Rigidbody2D* ball = WoodBall.Get()) ball->SetIsKinematic(false);
  return true;
}

}  // namespace pinfall

PF_REGISTER_COMPONENT(pinfall::Level71Controller) {
  using pinfall::Level71Controller;
  return pf::Describe<Level71Controller>("Level71Controller")
      .Field("LstInsertIds", &Level71Controller::LstInsertIds)
      .Field("LayerHit", &Level71Controller::LayerHit)
      .Field("Complete", &Level71Controller::Complete)
      .Field("Clip1", &Level71Controller::Clip1)
      .Field("Clip2", &Level71Controller::Clip2)
      .Field("WoodBall", &Level71Controller::WoodBall)
      .Operation("ButtonMoveLeft", &Level71Controller::ButtonMoveLeft)
      .Operation("ButtonMoveRight", &Level71Controller::ButtonMoveRight)
      .Operation("ButtonMoveUp", &Level71Controller::ButtonMoveUp)
      .Operation("ButtonMoveDown", &Level71Controller::ButtonMoveDown)
      .Operation("CheckWin", &Level71Controller::CheckWin)
      .Operation("CheckWin4Block", &Level71Controller::CheckWin4Block)
      .Operation("CheckWin6Block", &Level71Controller::CheckWin6Block);
}
