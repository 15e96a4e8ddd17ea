// The obvious wrong move of each puzzle level, played from a fresh install like a solution:
// it must end the way a player would see it end (usually burned, with the lose panel up).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/level_check.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace pinfall {
namespace {

// How a wrong move must end. LosePanel asks for a lost run with the panel up; StuckAlive asks for
// a run that is neither won nor lost, with the hero still standing behind something that stops
// him.
enum class Outcome { LosePanel, StuckAlive };

// One row of the table and the parameter of one test. It holds just numbers and pointers to string
// literals, which live as long as the program, so gtest can copy rows freely and nothing here owns
// memory.
struct WrongMove {
  // The number handed to PlayLevel. Several rows may share one, since a level can have more than
  // one tempting mistake.
  int level;
  // Read only by PrintTo, so it serves the person reading a failure and has no effect on the run.
  const char* what;
  // Each STEP_ macro yields one line with its own newline, and the compiler joins neighbouring
  // literals. STEP_WAIT(0.5) STEP_HOLD_RIGHT is therefore a single string of two lines, a wait and
  // then a hold. No commas go between the steps: one would start the next field of the row.
  const char* replay;  // JSON lines, timed from the level's start
  // Chooses the branch of the switch in the test body. That the level was reached and not won is
  // checked whichever value stands here.
  Outcome outcome;
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// WrongMove. Without it a failing case would show the raw bytes of the struct; with it the
// parameter reads like "Level 6: the hero's pin first drops him into the lava".
void PrintTo(const WrongMove& move, std::ostream* os) { *os << "Level " << move.level << ": " << move.what; }

// The argument is turned into text as it is written, so STEP_WAIT(0.5) gives "seconds": 0.5. It
// must be a plain number: the name of a constant would land in the JSON as that name, not as its
// value.
#define STEP_WAIT(s) "{\"step\": \"wait\", \"seconds\": " #s "}\n"
// The name is glued in between two literals, so it has to be a quoted literal itself; a variable
// would not compile. STEP_TAP("PinLava") gives the line {"step": "tap", "object": "PinLava"}.
#define STEP_TAP(name) "{\"step\": \"tap\", \"object\": \"" name "\"}\n"
// A hold takes no time of its own in the script: the wait after it says how long the hero walks
// before the next step. Many rows end on hold and wait with no release, because the walk is meant
// to go on until it ends badly.
#define STEP_HOLD_RIGHT "{\"step\": \"hold\", \"move\": \"right\"}\n"
#define STEP_HOLD_LEFT "{\"step\": \"hold\", \"move\": \"left\"}\n"
// Rows that turn the hero round release one direction before they hold the other, so the two are
// not held together. The row for level 37 walks left for 2.6 seconds, releases, then walks right
// for 8.
#define STEP_RELEASE_LEFT "{\"step\": \"release\", \"move\": \"left\"}\n"
// Also used to stop the hero at a chosen spot: level 62 walks right for 1.6 seconds, releases, and
// then waits with him standing there.
#define STEP_RELEASE_RIGHT "{\"step\": \"release\", \"move\": \"right\"}\n"
// Taps a point of the world instead of a named object. Both numbers are turned into text as in
// STEP_WAIT, sign included: STEP_TAP_AT(-0.3, -1.2) gives "world": [-0.3, -1.2], the tap that sets
// the snail of level 32 crawling.
#define STEP_TAP_AT(x, y) "{\"step\": \"tap\", \"world\": [" #x ", " #y "]}\n"
// Half of the way round the wheel of scene 14, dragged clockwise from its top.
#define STEP_HALF_TURN_LV14                                                                                 \
  "{\"step\": \"drag\", \"seconds\": 0.75, \"points\": [[-2.8, -1.2], [-2.689, -1.213], [-2.583, -1.25], "  \
  "[-2.488, -1.309], [-2.409, -1.388], [-2.35, -1.483], [-2.313, -1.589], [-2.3, -1.7], [-2.313, -1.811], " \
  "[-2.35, -1.917], [-2.409, -2.012], [-2.488, -2.091], [-2.583, -2.15], [-2.689, -2.187], [-2.8, -2.2]]}\n"
// One and a half clockwise turns round the level-3 wheel, against the way its crane answers.
#define STEP_DRAG_CLOCKWISE_ROUND_THE_WHEEL                                                        \
  "{\"step\": \"drag\", \"points\": ["                                                             \
  "[-1.65, -1.0], [-1.71, -1.23], [-1.88, -1.39], [-2.1, -1.45], [-2.33, -1.39], [-2.49, -1.23], " \
  "[-2.55, -1.0], [-2.49, -0.78], [-2.33, -0.61], [-2.1, -0.55], [-1.88, -0.61], [-1.71, -0.77], " \
  "[-1.65, -1.0], [-1.71, -1.23], [-1.87, -1.39], [-2.1, -1.45], [-2.32, -1.39], [-2.49, -1.22], " \
  "[-2.55, -1.0]"                                                                                  \
  "], \"seconds\": 1.2}\n"

// Two and a half turns round the wheel of scene 67 from its right: one lowers the left crane all
// the way wherever the wheel stood, the other the right one.
#define STEP_TURN_LEFT_LV67                                                                                            \
  "{\"step\": \"drag\", \"seconds\": 1.5, \"points\": [[0.5, -2.6], [0.354, -2.246], [0.0, -2.1], [-0.354, -2.246], "  \
  "[-0.5, -2.6], [-0.354, -2.954], [0.0, -3.1], [0.354, -2.954], [0.5, -2.6], [0.354, -2.246], [0.0, -2.1], [-0.354, " \
  "-2.246], [-0.5, -2.6], [-0.354, -2.954], [0.0, -3.1], [0.354, -2.954], [0.5, -2.6], [0.354, -2.246], [0.0, -2.1], " \
  "[-0.354, -2.246], [-0.5, -2.6]]}\n"
// The same circle as the left turn, round (0, -2.6) with radius 0.5, but leaving its right-hand
// point downwards, which is clockwise. Both drags have 21 points an eighth of a turn apart: 20
// steps of 45 degrees make 900, or two and a half turns, so both finish on the left of the wheel.
// Keep the two as mirror images when the wheel moves, or one crane would get less travel than the
// other.
#define STEP_TURN_RIGHT_LV67                                                                                           \
  "{\"step\": \"drag\", \"seconds\": 1.5, \"points\": [[0.5, -2.6], [0.354, -2.954], [0.0, -3.1], [-0.354, -2.954], "  \
  "[-0.5, -2.6], [-0.354, -2.246], [0.0, -2.1], [0.354, -2.246], [0.5, -2.6], [0.354, -2.954], [0.0, -3.1], [-0.354, " \
  "-2.954], [-0.5, -2.6], [-0.354, -2.246], [0.0, -2.1], [0.354, -2.246], [0.5, -2.6], [0.354, -2.954], [0.0, -3.1], " \
  "[-0.354, -2.954], [-0.5, -2.6]]}\n"

// Rows run in level order, and a row's place is also its test's number, so one added in the middle
// renumbers those after it. The waits are part of the mistake. In level 5 the hold follows the tap
// on PinLava at once, so the hero walks while the lava still falls; a pause there would play a
// different move. Level 120 taps ButtonPipeLeft four times, 0.6 seconds apart, to get one rock too
// many. Only the rows of levels 0 and 1 end StuckAlive, as a gate stops the hero there and nothing
// harms him.
const WrongMove kWrongMoves[] = {
    {0, "walking right first: the gate holds the hero until he has fetched the coins",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(6.0), Outcome::StuckAlive},
    {1, "walking without the lever stops the hero at the gate", STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(6.0),
     Outcome::StuckAlive},
    {2, "walking before the switch lowers the bridge drops the hero into the lava",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {3, "walking before the crane lets its plank down drops the hero into the lava",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {3, "turning the wheel the other way lowers nothing, and the walk ends in the lava",
     STEP_WAIT(0.8) STEP_DRAG_CLOCKWISE_ROUND_THE_WHEEL STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {4, "walking left towards the chest instead of taking the spring drops the hero into the lava pit",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(3.0), Outcome::LosePanel},
    {5, "walking while the lava still falls drops the hero into the unset shaft",
     STEP_WAIT(0.5) STEP_TAP("PinLava") STEP_HOLD_LEFT STEP_WAIT(5.0), Outcome::LosePanel},
    {5, "walking without pulling sinks the hero through the water out of the world",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(5.0), Outcome::LosePanel},
    {6, "the hero's pin first drops him into the lava", STEP_WAIT(0.5) STEP_TAP("PinHero") STEP_WAIT(3.0),
     Outcome::LosePanel},
    {7, "the lava pin burns the chest", STEP_WAIT(0.5) STEP_TAP("PinLava") STEP_WAIT(4.0), Outcome::LosePanel},
    {7, "walking before the water has set the pit burns the hero", STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {8, "the pin before the switch runs the lava down the ramp onto the chest",
     STEP_WAIT(0.5) STEP_TAP("PinLava") STEP_WAIT(4.0), Outcome::LosePanel},
    {9, "the hero's pin before the lever drops him into the lava", STEP_WAIT(0.5) STEP_TAP("PinHero") STEP_WAIT(3.0),
     Outcome::LosePanel},
    {9, "the pin over the chest burns it", STEP_WAIT(0.5) STEP_TAP("PinLava") STEP_WAIT(3.0), Outcome::LosePanel},
    {10, "dropping at once lands the hero in the pen before the mushroom, which drops in on him",
     STEP_WAIT(0.5) STEP_TAP("PinHero") STEP_WAIT(3.0), Outcome::LosePanel},
    {11, "walking at once drops the hero into the lava under the open bridge",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {11, "closing the bridge first and walking leaves the hanging spider to bite",
     STEP_WAIT(0.5) STEP_TAP("ButtonBridge") STEP_WAIT(0.8) STEP_HOLD_LEFT STEP_WAIT(5.0), Outcome::LosePanel},
    {12, "walking at once meets the mushroom on the grate", STEP_HOLD_LEFT STEP_WAIT(6.0), Outcome::LosePanel},
    {12, "walking onto the burned lava before the water cools it",
     STEP_WAIT(0.5) STEP_TAP("PinLava") STEP_WAIT(2.5) STEP_HOLD_LEFT STEP_WAIT(6.0), Outcome::LosePanel},
    {13, "walking at once drops the hero through the gap into the lava", STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {13, "walking down before the water cools the lava",
     STEP_WAIT(0.5) STEP_TAP("PinBridge") STEP_WAIT(1.5) STEP_HOLD_RIGHT STEP_WAIT(6.0), Outcome::LosePanel},
    {13, "water first sets the lava under the mushroom, which then walks over to the hero",
     STEP_WAIT(0.5) STEP_TAP("PinWater") STEP_WAIT(1.5) STEP_TAP("PinBridge") STEP_WAIT(8.0), Outcome::LosePanel},
    {14, "walking before the wheel has brought the bridge halves together",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {14, "half a turn leaves a gap the hero drops through",
     STEP_WAIT(0.5) STEP_HALF_TURN_LV14 STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(5.0), Outcome::LosePanel},
    {15, "opening the portal but walking into the lit fire",
     STEP_WAIT(0.5) STEP_TAP("SwitchPortal") STEP_WAIT(0.6) STEP_HOLD_RIGHT STEP_WAIT(3.0), Outcome::LosePanel},
    {15, "putting the fires out first lets the mushroom out of its den and over to the hero",
     STEP_WAIT(0.5) STEP_TAP("ButtonFire") STEP_WAIT(6.0), Outcome::LosePanel},
    {16, "walking onto the platform while the mushroom still paces it", STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {16, "walking while the platform stands on end drops the hero into the lava",
     STEP_WAIT(0.5) STEP_TAP("ButtonTilt") STEP_WAIT(2.0) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {17, "walking onto the bare grate lights it under the hero", STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {18, "walking up to the leaf ball while the lava pours over it",
     STEP_WAIT(0.5) STEP_TAP("PinLava") STEP_HOLD_RIGHT STEP_WAIT(5.0), Outcome::LosePanel},
    {19, "walking into the swarm's zone without the button", STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {19, "walking the moment the button is pressed, before the bees have gone",
     STEP_WAIT(0.5) STEP_TAP("ButtonBees") STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {20, "taking the open road past the switched-off pipe ends in the lava shaft",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {21, "walking down at once lands the hero beside the mushroom the rock was meant for",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {22, "stepping into the shaft before the lift is up drops the hero into the lava",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {23, "stepping off the plate himself lets the bridge slide back under the hero",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {24, "walking down from the cliff at once brings the hero into the turtle's reach",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {25, "walking straight into the fire gate while it burns", STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {26, "walking down into the pit the moment the drain opens, while the lava still runs out",
     STEP_WAIT(0.5) STEP_TAP("PinDrain") STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {27, "walking to the pipe through the hive's zone before the button", STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {27, "walking on into the fire grate the moment the pipe lets the hero out",
     STEP_WAIT(0.5) STEP_TAP("ButtonBees") STEP_WAIT(0.6) STEP_TAP("SwitchPipe") STEP_WAIT(1.0)
         STEP_HOLD_LEFT STEP_WAIT(4.0) STEP_RELEASE_LEFT STEP_HOLD_RIGHT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {28, "letting go of the claw before the carriage has crossed drops the hero into the lava",
     STEP_WAIT(0.5) STEP_TAP("ButtonClaw") STEP_WAIT(2.5) STEP_TAP("SwitchRail") STEP_WAIT(1.2) STEP_TAP("ButtonOpen")
         STEP_WAIT(3.0),
     Outcome::LosePanel},
    {28, "running the rail before the claw has him slides the plank away under the hero",
     STEP_WAIT(0.5) STEP_TAP("SwitchRail") STEP_WAIT(3.0), Outcome::LosePanel},
    {29, "firing the spring while the hero stands on the end the rock lands on",
     STEP_WAIT(0.5) STEP_TAP("ButtonSpring") STEP_WAIT(4.0), Outcome::LosePanel},
    {31, "leaving the valve open: the pit under the chest's ledge runs over and the lava burns the chest",
     STEP_WAIT(0.5) STEP_TAP("ButtonOpen") STEP_WAIT(6.0), Outcome::LosePanel},
    {32, "walking while the snail still crawls to the pool drops the hero into the lava",
     STEP_WAIT(0.5) STEP_TAP_AT(-0.3, -1.2) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {33, "pulling the big near pin pours the water on the earth and the lava cup onto the hero",
     STEP_WAIT(0.5) STEP_TAP("PinSpill") STEP_WAIT(3.0), Outcome::LosePanel},
    {34, "stepping onto the nearer pad throws the hero over the lava",
     STEP_WAIT(0.5) STEP_TAP("PinHero") STEP_WAIT(1.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {35, "walking on along the lower floor with the pipe still capped ends in the fire trap",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(5.0), Outcome::LosePanel},
    {36, "dropping the hero before the rock has knocked the prop over lets him fall into the lava",
     STEP_WAIT(0.5) STEP_TAP("PinHero") STEP_WAIT(3.0), Outcome::LosePanel},
    {37, "taking the long way round over the ledges: the bee catches the hero on the way",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(2.6) STEP_RELEASE_LEFT STEP_HOLD_RIGHT STEP_WAIT(8.0), Outcome::LosePanel},
    {38, "walking down onto the bounce pad throws the hero into the lava", STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {39, "walking past the wall arrow before the crate hides him: it fires",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {40, "walking while the stepping stone still slides down its groove drops the hero into the lava",
     STEP_WAIT(0.5) STEP_TAP("SwitchStone") STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {41, "dropping the spider with its switch puts it on the path, where it bites the hero",
     STEP_WAIT(0.5) STEP_TAP("SwitchSpider") STEP_WAIT(1.0) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {42, "walking out under the open sky: a lava ball from the volcano lands on the hero",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {43, "walking down to the mushroom's floor while it patrols: it walks into the hero",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {44, "opening the valve while the hero still stands on the island: the lava runs over him",
     STEP_WAIT(0.5) STEP_TAP("ButtonValve") STEP_WAIT(5.0), Outcome::LosePanel},
    {45, "walking across the plank first: the fish leaps and swallows the hero",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {46, "walking down to the latch's stretch before the rock drops: the mushroom walks into him",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {47, "springing himself first: he lands on the turtle guarding the chest",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(1.2) STEP_TAP("ButtonSpring") STEP_WAIT(4.0), Outcome::LosePanel},
    {48, "walking through in the grate's rest without the slab: the beam holds him there until it flares up again",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(5.0), Outcome::LosePanel},
    {49, "cooling the pit before the mummy has charged: it crosses the stone and catches him",
     STEP_WAIT(0.5) STEP_TAP("PinGutter") STEP_WAIT(4.0) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {50, "walking off the ledge before the crane has let its slab down: the lava gap",
     STEP_WAIT(0.5) STEP_TAP("LeverCrane") STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {51, "firing while standing in front of the shooter: the arrow hits the hero",
     STEP_WAIT(0.5) STEP_TAP("ButtonShoot") STEP_WAIT(3.0), Outcome::LosePanel},
    {51, "walking down the tunnel without firing: the mushroom walks into him",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(3.0), Outcome::LosePanel},
    {52, "firing the spring the heavy hero starts in throws him short into the lava",
     STEP_WAIT(0.5) STEP_TAP("ButtonSpringFar") STEP_WAIT(3.0), Outcome::LosePanel},
    {53, "setting the lava before the pipe is open lets the walkers cross to the hero",
     STEP_WAIT(0.5) STEP_TAP("PinWater") STEP_WAIT(5.0), Outcome::LosePanel},
    {54, "walking while the claw still carries the crate drops the hero into the gap",
     STEP_WAIT(0.5) STEP_TAP("ButtonFetch") STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {56, "going for the coins by the bee's bough before the pipe: the bee stings the hero there",
     STEP_WAIT(0.5) STEP_TAP("PinCap") STEP_HOLD_LEFT STEP_WAIT(1.8) STEP_RELEASE_LEFT STEP_HOLD_RIGHT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {57, "the lava before the water floods the bare basin onto the ledges",
     STEP_WAIT(0.5) STEP_TAP("PinLava") STEP_WAIT(0.5) STEP_TAP("PinTankLeft") STEP_WAIT(0.5) STEP_TAP("PinTankRight")
         STEP_WAIT(4.0),
     Outcome::LosePanel},
    {57, "one tank is too little water: the lava overflows the basin before the stone sets",
     STEP_WAIT(0.5) STEP_TAP("PinTankLeft") STEP_WAIT(4.0) STEP_TAP("PinLava") STEP_WAIT(4.0), Outcome::LosePanel},
    {58, "springing over the pond before the rock has fed the fish: it swallows the hero",
     STEP_WAIT(0.5) STEP_TAP("ButtonSpring") STEP_WAIT(3.0), Outcome::LosePanel},
    {60, "walking on along the moving ferry steps the hero off its front into the lava",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {62, "riding the bubble up without shutting the hatch: it bursts on the spikes and he drops into the lava",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(1.6) STEP_RELEASE_RIGHT STEP_WAIT(8.0), Outcome::LosePanel},
    {62, "shutting the hatch before the bubble is past it: the spikes under it burst the bubble",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(1.6) STEP_RELEASE_RIGHT STEP_WAIT(1.0) STEP_TAP("ButtonHatch")
         STEP_WAIT(5.0),
     Outcome::LosePanel},
    {64, "one tap swaps the gates and he walks on: the lower gate is alight when he gets there",
     STEP_WAIT(0.5) STEP_TAP("ButtonLight") STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(4.5)
         STEP_RELEASE_RIGHT STEP_HOLD_LEFT STEP_WAIT(4.5),
     Outcome::LosePanel},
    {65, "stepping onto the pad as it is: its flat throw lands him in the fire",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(1.8) STEP_RELEASE_RIGHT STEP_WAIT(3.0), Outcome::LosePanel},
    {66, "walking as soon as the near lava block sets: the far one still glows and burns the hero",
     STEP_WAIT(0.5) STEP_TAP("PinBin") STEP_WAIT(1.2) STEP_HOLD_LEFT STEP_WAIT(4.0), Outcome::LosePanel},
    {67, "turning the wheel right before crossing the first gap: its plank rises and he walks into the lava",
     STEP_WAIT(0.5) STEP_TURN_LEFT_LV67 STEP_WAIT(0.3) STEP_TURN_RIGHT_LV67 STEP_WAIT(0.3)
         STEP_HOLD_RIGHT STEP_WAIT(3.0),
     Outcome::LosePanel},
    {68, "walking down at once: the patrolling mushroom meets the hero on the floor", STEP_HOLD_LEFT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {69, "hiding without dropping the trapdoor: the mummy waits at the coffin and gets the hero as he comes out",
     STEP_WAIT(0.3) STEP_HOLD_LEFT STEP_WAIT(0.8) STEP_RELEASE_LEFT STEP_WAIT(6.0), Outcome::LosePanel},
    {70, "walking down to the mushroom's floor before the rock is down: it meets the hero",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(5.0), Outcome::LosePanel},
    {71, "walking to the chest before the tiles stand in order: the mushroom on the plank meets him",
     STEP_WAIT(0.5) STEP_TAP("ButtonTileLeft") STEP_WAIT(0.8) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {74, "walking off the ledge with the snail up by the chest: the lava well",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(3.0), Outcome::LosePanel},
    {74, "walking off the ledge while the snail still comes down: the lava well",
     STEP_WAIT(0.5) STEP_TAP("ButtonDown") STEP_WAIT(1.0) STEP_HOLD_RIGHT STEP_WAIT(3.0), Outcome::LosePanel},
    {75, "climbing down the moment the pen opens: the turtle is still out and hammers him",
     STEP_WAIT(0.5) STEP_TAP("ButtonCrusher") STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(5.0), Outcome::LosePanel},
    {75, "climbing down while the crusher is hauled up: the plate comes down on him",
     STEP_WAIT(0.5) STEP_TAP("ButtonCrusher") STEP_WAIT(3.0) STEP_HOLD_LEFT STEP_WAIT(5.0), Outcome::LosePanel},
    {76, "walking over the shaft with the fan off: the lava", STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {79, "dropping down past the mummy's open door: it sees him and runs him down",
     STEP_WAIT(0.5) STEP_HOLD_LEFT STEP_WAIT(2.5) STEP_RELEASE_LEFT STEP_WAIT(1.0) STEP_HOLD_RIGHT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {99, "lifting his bar alone and walking on drops the hero onto bar 3, still sunk in its lava well",
     STEP_WAIT(0.5) STEP_TAP("ButtonAuto4") STEP_WAIT(1.0) STEP_HOLD_RIGHT STEP_WAIT(4.0), Outcome::LosePanel},
    {99, "a level bridge without the bees' button: the hive stings him on the chest's ledge",
     STEP_WAIT(0.5) STEP_TAP("ButtonAuto1") STEP_WAIT(0.8) STEP_TAP("ButtonAuto4") STEP_WAIT(1.0)
         STEP_HOLD_RIGHT STEP_WAIT(4.0),
     Outcome::LosePanel},
    {106, "cutting the near rope first swings the chest down into the lava",
     STEP_WAIT(0.5) STEP_TAP("ButtonRopeNear") STEP_WAIT(4.0), Outcome::LosePanel},
    {120, "the rock on the hero's side of the beam dips his end into the lava",
     STEP_WAIT(0.5) STEP_TAP("ButtonPipeRight") STEP_WAIT(4.0), Outcome::LosePanel},
    {120, "a rock too many lifts his end of the beam into the spikes",
     STEP_WAIT(0.5) STEP_TAP("ButtonPipeLeft") STEP_WAIT(0.6) STEP_TAP("ButtonPipeLeft") STEP_WAIT(0.6)
         STEP_TAP("ButtonPipeLeft") STEP_WAIT(0.6) STEP_TAP("ButtonPipeLeft") STEP_WAIT(4.0),
     Outcome::LosePanel},
    {125, "walking on once the cart has handed the hero back steps him over the bumper into the lava",
     STEP_WAIT(0.5) STEP_TAP("ButtonLatch") STEP_WAIT(2.5) STEP_HOLD_RIGHT STEP_WAIT(3.0), Outcome::LosePanel},
    {134, "letting the plate go first sets him down at the mummy's height, and it runs over the plate at him",
     STEP_WAIT(0.5) STEP_TAP("SwitchStop") STEP_WAIT(5.0), Outcome::LosePanel},
    {134, "walking back over the slot still held open once the mummy has gone in: he falls after it",
     STEP_WAIT(0.5) STEP_HOLD_RIGHT STEP_WAIT(0.8) STEP_RELEASE_RIGHT STEP_WAIT(2.5) STEP_HOLD_LEFT STEP_WAIT(5.0),
     Outcome::LosePanel},
    {141, "breaking the ground while standing on it drops the hero into the lava before it sets",
     STEP_WAIT(0.5) STEP_TAP("ButtonBreak") STEP_WAIT(4.0), Outcome::LosePanel},
};

// gtest builds a new fixture for each row, so replay_ starts empty every time and belongs to one
// case. The order is SetUp, then the body, which writes the replay and plays it, then TearDown,
// which removes the file even when an ASSERT has ended the body early.
class LevelWrongMoveTest : public ::testing::TestWithParam<WrongMove> {
 protected:
  void SetUp() override {
    // The level belongs to the whole process and not to this fixture, so it stays Off for whatever
    // runs next until TearDown raises it again.
    pf::Log::SetStderrLevel(pf::LogLevel::Off);
    // Has to come before PlayLevel, so that the run uses the assets of the source tree. The path
    // is the same for each row, which is why TearDown leaves it set.
    pf::Paths::SetAssetsDir(PINFALL_SOURCE_ASSETS);
  }
  void TearDown() override {
    // Goes back to a fixed level, Error, and not to a remembered one. The other tests here end on
    // the same level, so their order does not matter.
    pf::Log::SetStderrLevel(pf::LogLevel::Error);
    // Passing an error code picks the overload of remove that reports failure instead of throwing.
    // A leftover temp file should not turn a passed case into a failed one.
    std::error_code ignored;
    // A file that is not there is no error for remove. If the body never got as far as
    // WriteReplay, the path is empty and nothing is deleted.
    std::filesystem::remove(replay_, ignored);
  }

  // Writes the replay to a file of its own in the temp folder.
  std::filesystem::path WriteReplay(const std::string& lines) {
    // For a parameterised test the name ends in a slash and the row's index, such as
    // EndsAsThePlayerWouldSeeIt/6. gtest knows a current test only while one is running, so this
    // must be called from a test body or its set-up.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Left in, the slash would be read as a folder, one that does not exist, and the stream below
    // would fail to open without a word.
    std::replace(name.begin(), name.end(), '/', '_');
    // Row 6 gets pinfall_wrong_move_EndsAsThePlayerWouldSeeIt_6.jsonl. With the index in the name,
    // different rows can run in separate processes at the same time without overwriting each
    // other's replay. The path is kept in the member so that TearDown can find it.
    replay_ = std::filesystem::temp_directory_path() / ("pinfall_wrong_move_" + name + ".jsonl");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. That
    // matters because PlayLevel is given the path straight afterwards; a named stream would still
    // be open then, perhaps with text in its buffer.
    std::ofstream(replay_) << lines;
    return replay_;
  }

 private:
  // Set by WriteReplay and read by TearDown. It holds one path, so a test that wrote two replays
  // would leave the first behind.
  std::filesystem::path replay_;
};

// Plays one row and compares the flags of the result with the row's outcome. It looks only at how
// the run ended, so a hero who is lost in some way other than the row's text describes still
// passes; the text has to be kept true by hand.
TEST_P(LevelWrongMoveTest, EndsAsThePlayerWouldSeeIt) {
  const WrongMove& move = GetParam();
  // The replay is written while the arguments are evaluated, so the file is complete before the
  // level starts. The last argument comes to 720, against 2400 in the late start test below. The
  // longest script, the long way round in level 37, has waits adding up to 11.1 seconds; compare a
  // longer row with this limit before adding it.
  const LevelRunResult run = PlayLevel(move.level, WriteReplay(move.replay), 60 * 12);
  // Must come first and must be an ASSERT. A run that never got into the level is neither won nor
  // lost, which is just what StuckAlive looks for, so those rows would pass without having tested
  // anything.
  ASSERT_TRUE(run.reachedLevel);
  // Holds for both outcomes. For StuckAlive it is half of the proof, the other half being that the
  // run is not lost either.
  EXPECT_FALSE(run.won);
  // There is no default branch, so a compiler that warns about unhandled enumerators can point
  // here when Outcome grows.
  switch (move.outcome) {
    case Outcome::LosePanel:
      // Losing and showing the panel are separate flags, and both are needed: a level could count
      // as lost while the player is left looking at a scene with no way on.
      EXPECT_TRUE(run.lost);
      EXPECT_TRUE(run.losePanelShown);
      break;
    // Being stuck is no loss: the player can still turn back and do the right thing.
    case Outcome::StuckAlive: EXPECT_FALSE(run.lost); break;
  }
}

// No naming function is given, so gtest numbers the cases from 0 in table order. The full name of
// the seventh row, the first of level 5, is
// PuzzleLevels/LevelWrongMoveTest.EndsAsThePlayerWouldSeeIt/6, which is what a test filter needs.
INSTANTIATE_TEST_SUITE_P(PuzzleLevels, LevelWrongMoveTest, ::testing::ValuesIn(kWrongMoves));

// Plays the stored solutions of levels 3, 5 and 9 with three idle seconds put in front, and
// expects each still to win. It guards against physics that works only while bodies are still
// moving: a sleeping body that is not woken when its support goes would hang in the air.
TEST(LevelLateStartTest, EverySolutionStillWinsWhenThePlayerTakesAMomentFirst) {
  // What rests on a pin has long gone to sleep when a player finally pulls it.
  pf::Log::SetStderrLevel(pf::LogLevel::Off);
  // This is a plain TEST without the fixture above, so it has to set the assets folder and the log
  // level itself. The folder must be set before AssetsDir is read on the next line.
  pf::Paths::SetAssetsDir(PINFALL_SOURCE_ASSETS);
  const std::filesystem::path solutions = pf::Paths::AssetsDir() / "solutions";
  for (int level : {3, 5, 9}) {
    // The file name holds a space, as in "Level 3.jsonl". If the file cannot be opened, the text
    // read below is empty and the replay is nothing but the wait, so a missing solution has to
    // show up as a level that was not won.
    std::ifstream in(solutions / ("Level " + std::to_string(level) + ".jsonl"));
    // The extra brackets round the first iterator are needed: without them the line would declare
    // a function named steps instead of reading the file.
    const std::string steps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path late =
        std::filesystem::temp_directory_path() / ("pinfall_late_start_" + std::to_string(level) + ".jsonl");
    // The wait ends in a newline, so it stands on a line of its own and the solution follows
    // unchanged. Its own waits keep their lengths; the whole of it simply begins three seconds
    // later. The stream closes here, before the level is played.
    std::ofstream(late) << STEP_WAIT(3.0) << steps;
    // The larger limit, 2400, leaves room for a full solution on top of the added wait, where a
    // wrong move is over sooner.
    const LevelRunResult run = PlayLevel(level, late, 60 * 40);
    // Done before the result is checked, so the file goes whether or not the level was won.
    std::filesystem::remove(late);
    // EXPECT and not ASSERT: one level that fails must not keep the others from being tried, nor
    // skip the line that sets the log level back.
    EXPECT_TRUE(run.won) << "Level " << level;
  }
  pf::Log::SetStderrLevel(pf::LogLevel::Error);
}

}  // namespace
}  // namespace pinfall
