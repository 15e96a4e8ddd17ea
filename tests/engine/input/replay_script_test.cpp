/*
 * Checks how replay text becomes a script, and how bad text is turned into readable errors.
 * ParseReplay takes the text itself plus a name used in messages, while LoadReplay takes a path;
 * both return a ReplayLoadResult holding ok, errors and a script. The script keeps two separate
 * lists: raw inputs tied to a frame, and steps such as wait, hold, tap and drag. The tests look at
 * ok before reading the script, because a refused text is expected to leave both lists empty. The
 * last test closes the loop by feeding FormatReplayLine output back into ParseReplay.
 */
#include "engine/input/replay_script.h"

#include <gtest/gtest.h>

#include <string>

namespace pf {
namespace {

TEST(InputReplayScript, RawInputsAndStepsAreReadWithTheirDetails) {
  // The text mixes the forms a reader must accept: a header, both comment styles, a blank line,
  // one CRLF ending, and a last line with no newline at all. Inputs and steps are sorted into
  // their own lists, so indexes below count within one kind: steps[0] is the wait, although two
  // inputs come before it.
  const ReplayLoadResult r = ParseReplay(
      "{\"replay\": 1, \"seed\": 7}\n"
      "# a comment, then a blank line\n"
      "\n"
      "{\"frame\": 0, \"type\": \"pointerDown\", \"x\": 270.5, \"y\": 480}\r\n"
      "{\"frame\": 3, \"type\": \"keyDown\", \"key\": \"D\"}\n"
      "// steps\n"
      "{\"step\": \"wait\", \"seconds\": 1.5}\n"
      "{\"step\": \"hold\", \"move\": \"left\"}\n"
      "{\"step\": \"release\", \"key\": \"A\"}\n"
      "{\"step\": \"tap\", \"object\": \"lever\"}\n"
      "{\"step\": \"tap\", \"world\": [1, -2]}\n"
      "{\"step\": \"drag\", \"points\": [[0, 0], [100, 0], [100, 50]], \"space\": \"pixel\", \"frames\": 12}",
      "level7.jsonl");
  // The message is built only when the check fails, and then errors could still be empty, hence
  // the guard before errors[0].
  ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
  ASSERT_EQ(r.script.inputs.size(), 2u);
  EXPECT_EQ(r.script.inputs[0].event.type, InputEventType::PointerDown);
  EXPECT_EQ(r.script.inputs[0].event.position, Vec2(270.5f, 480));
  EXPECT_EQ(r.script.inputs[1].frame, 3);
  EXPECT_EQ(r.script.inputs[1].event.key, "D");
  ASSERT_EQ(r.script.steps.size(), 6u);
  // A wait given in seconds leaves frames at -1, which keeps it distinct from a wait of 0 frames.
  EXPECT_EQ(r.script.steps[0].frames, -1);
  EXPECT_FLOAT_EQ(r.script.steps[0].seconds, 1.5f);
  // The line said "move": "left" and named no key; the parser turns the direction into the key
  // that is held.
  EXPECT_EQ(r.script.steps[1].key, "A");
  EXPECT_EQ(r.script.steps[3].space, ReplaySpace::Object);
  EXPECT_EQ(r.script.steps[3].object, "lever");
  EXPECT_EQ(r.script.steps[3].line, 10);
  // A tap at a position keeps its single place as points[0], the same field in which a drag keeps
  // its whole route.
  EXPECT_EQ(r.script.steps[4].points[0], Vec2(1, -2));
  EXPECT_EQ(r.script.steps[5].space, ReplaySpace::Pixel);
  EXPECT_EQ(r.script.steps[5].frames, 12);
  EXPECT_EQ(r.script.steps[5].points.size(), 3u);
}

struct BadLine {
  const char* text;
  const char* message;  // the error must name the file and line 2 and contain this
};

const BadLine kBad[] = {
    {"{\"frame\": 1, \"type\": \"pointerDown\", \"x\": 1", "not valid JSON"},
    {"[1, 2]", "must be a JSON object"},
    {"{\"frame\": -1, \"type\": \"keyDown\", \"key\": \"A\"}", "whole number of frames"},
    {"{\"frame\": 1.5, \"type\": \"keyDown\", \"key\": \"A\"}", "whole number of frames"},
    {"{\"frame\": 1, \"type\": \"wheel\"}", "unknown input type \"wheel\""},
    {"{\"frame\": 1, \"type\": \"pointerDown\", \"x\": 1}", "needs \"x\" and \"y\""},
    {"{\"frame\": 1, \"type\": \"pointerUp\", \"x\": \"1\", \"y\": 2}", "\"x\" must be a number"},
    {"{\"frame\": 1, \"type\": \"keyDown\"}", "needs \"key\""},
    {"{\"frame\": 1, \"type\": \"keyDown\", \"key\": \"A\", \"x\": 3}", "takes no \"x\""},
    {"{\"frame\": 0, \"type\": \"keyUp\", \"key\": \"A\"}", "comes before the previous input's frame 5"},
    {"{\"frame\": 6, \"type\": \"keyUp\", \"key\": \"A\", \"colour\": 1}", "unknown key \"colour\""},
    {"{\"step\": \"jump\"}", "unknown step \"jump\""},
    {"{\"step\": \"wait\"}", "needs \"frames\" or \"seconds\""},
    {"{\"step\": \"wait\", \"secnds\": 2}", "unknown key \"secnds\""},
    {"{\"step\": \"wait\", \"frames\": 2, \"seconds\": 1}", "not both"},
    {"{\"step\": \"wait\", \"seconds\": -1}", "must be 0 or more"},
    // A slip of the keyboard must not make a replay run for ever.
    {"{\"step\": \"wait\", \"frames\": 1099511627776}", "must be at most 216000"},
    {"{\"step\": \"wait\", \"seconds\": 3601}", "must be at most 3600"},
    {"{\"step\": \"drag\", \"points\": [[0, 0], [1, 1]], \"frames\": 216001}", "must be at most 216000"},
    {"{\"frame\": 216001, \"type\": \"keyUp\", \"key\": \"A\"}", "must be at most 216000"},
    {"{\"step\": \"hold\"}", "give \"key\""},
    {"{\"step\": \"hold\", \"move\": \"up\"}", "\"left\" or \"right\""},
    {"{\"step\": \"tap\"}", "exactly one of"},
    {"{\"step\": \"tap\", \"object\": \"a\", \"pixel\": [1, 2]}", "exactly one of"},
    {"{\"step\": \"tap\", \"world\": [1]}", "must be [x, y]"},
    {"{\"step\": \"tap\", \"world\": [1e300, 0]}", "finite numbers"},
    {"{\"step\": \"drag\", \"points\": [[0, 0]]}", "two or more"},
    {"{\"step\": \"drag\", \"points\": [[0, 0], [1, 1]], \"space\": \"canvas\"}", "\"world\" or \"pixel\""},
    {"{\"step\": \"tap\", \"object\": \"a\", \"frame\": 2}", "not both"},
    {"{\"replay\": 1}", "only be the first line"},
    {"{\"nothing\": true}", "expected a raw input"},
};

class InputReplayScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputReplayScriptErrors, ABadLineIsReportedWithFileAndLineAndNothingIsPlayed) {
  const std::string text =
      std::string("{\"frame\": 5, \"type\": \"keyDown\", \"key\": \"A\"}\n") + GetParam().text + "\n";
  const ReplayLoadResult r = ParseReplay(text, "bug.jsonl");
  EXPECT_FALSE(r.ok);
  ASSERT_FALSE(r.errors.empty());
  // rfind with a start position of 0 can match only at the beginning, so this is a prefix test:
  // the file and line must come first in the message.
  EXPECT_EQ(r.errors[0].rfind("bug.jsonl:2: ", 0), 0u) << r.errors[0];
  EXPECT_NE(r.errors[0].find(GetParam().message), std::string::npos) << r.errors[0];
  // The first line was good on its own, but it must be dropped too: one bad line empties the whole
  // script.
  EXPECT_TRUE(r.script.inputs.empty() && r.script.steps.empty());
}

// With no name generator, the test names end in the row's index in kBad, so a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(InputLines, InputReplayScriptErrors, ::testing::ValuesIn(kBad));

TEST(InputReplayScript, AnUnsupportedVersionIsRefused) {
  const ReplayLoadResult r = ParseReplay("{\"replay\": 2}\n");
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.errors[0].find("unsupported replay version 2"), std::string::npos);
}

TEST(InputReplayScript, EveryBadLineIsReportedNotOnlyTheFirst) {
  const ReplayLoadResult r = ParseReplay("{\"step\": \"jump\"}\nnonsense\n{\"step\": \"wait\", \"frames\": 1}\n{]\n");
  ASSERT_EQ(r.errors.size(), 3u);
  EXPECT_NE(r.errors[2].find(":4: "), std::string::npos);
}

TEST(InputReplayScript, AFileOfManyBadLinesReportsTheFirstOnesAndCountsTheRest) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "nonsense\n";
  const ReplayLoadResult r = ParseReplay(text, "bad.jsonl");
  // The extra entry is the closing summary, which stands after the kMaxReplayErrors reported lines
  // and counts only the ones left out.
  ASSERT_EQ(r.errors.size(), static_cast<std::size_t>(kMaxReplayErrors) + 1);
  EXPECT_EQ(r.errors.back(), "... and " + std::to_string(100000 - kMaxReplayErrors) + " more");
}

// The name becomes the end of the test's name, where GoogleTest accepts only letters, digits and
// underscores, so it must be written without spaces or slashes.
struct UnreadableReplay {
  const char* name;
  const char* path;
  const char* reason;
};

class InputReplayFiles : public ::testing::TestWithParam<UnreadableReplay> {};

// A folder once threw out of the stream reader; /dev/zero grew until memory ran out.
TEST_P(InputReplayFiles, ThatCannotBeReadAreOneErrorNotACrash) {
  const ReplayLoadResult r = LoadReplay(GetParam().path);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find(GetParam().reason), std::string::npos) << r.errors[0];
}

// The paths are real ones on a Unix-like system. Both can be present and still not be a replay, so
// each needs a reason of its own, apart from the "cannot open" of a missing file.
INSTANTIATE_TEST_SUITE_P(InputReplay, InputReplayFiles,
                         ::testing::Values(UnreadableReplay{"AFolder", "/tmp", "it is a folder"},
                                           UnreadableReplay{"ADevice", "/dev/zero", "not a regular file"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(InputReplayScript, AMissingFileIsAnErrorNotACrash) {
  const ReplayLoadResult r = LoadReplay("/nonexistent/dir/replay.jsonl");
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("cannot open"), std::string::npos);
}

TEST(InputReplayScript, WrittenLinesReadBackToTheSameEventsBitForBit) {
  // Values such as 0.1f and 1.0f / 3.0f need up to nine significant decimal digits to come back as
  // the same float, so a writer that rounds to fewer would fail here. Key events leave the
  // position empty and pointer events leave the key empty.
  const InputEvent events[] = {
      {InputEventType::PointerDown, {0.1f, 1.0f / 3.0f}, {}},
      {InputEventType::PointerMove, {-123.456f, 1e-7f}, {}},
      {InputEventType::PointerUp, {539.99994f, 959.5f}, {}},
      {InputEventType::KeyDown, {}, "Escape"},
      {InputEventType::KeyUp, {}, "Left"},
  };
  std::string text;
  // Frames run 0, 2, 4, 6, 8, since the parser refuses an input that comes before the previous
  // one. No header line is written, so this also relies on the header being optional.
  for (int i = 0; i < 5; ++i) text += FormatReplayLine(i * 2, events[i]) + "\n";
  const ReplayLoadResult r = ParseReplay(text);
  ASSERT_TRUE(r.ok) << r.errors[0];
  ASSERT_EQ(r.script.inputs.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r.script.inputs[i].frame, i * 2);
    EXPECT_EQ(r.script.inputs[i].event.type, events[i].type);
    EXPECT_EQ(r.script.inputs[i].event.position, events[i].position);
    EXPECT_EQ(r.script.inputs[i].event.key, events[i].key);
  }
}

}  // namespace
}  // namespace pf
