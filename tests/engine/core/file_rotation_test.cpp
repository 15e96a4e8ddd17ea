/*
 * Checks rotation by size through two writers, JsonLinesFile and the open log. RotationLimit holds
 * a size in bytes and the number of older copies to keep, and RotatedCopy(file, 1) names the
 * newest of those copies. The tests write more than the limit allows and then read back what each
 * file holds.
 */
#include "engine/core/file_rotation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/services/json_lines_file.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

// Binary mode keeps the line ends as written. A file that cannot be opened reads as empty text.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Lines of 9 bytes against a 30-byte limit: three fit, the fourth starts a new file.
TEST(FileRotation, AFullFileMovesAsideAndOnlyTheNewestCopiesAreKept) {
  test::TempDir dir;
  const auto file = dir.path() / "analytics.jsonl";
  JsonLinesFile lines(file, RotationLimit{30, 2});
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(lines.Append("line " + std::to_string(i) + "_"));
  EXPECT_EQ(Read(file), "line 9_\n");
  EXPECT_EQ(Read(RotatedCopy(file, 1)), "line 6_\nline 7_\nline 8_\n");
  EXPECT_EQ(Read(RotatedCopy(file, 2)), "line 3_\nline 4_\nline 5_\n");
  EXPECT_FALSE(std::filesystem::exists(RotatedCopy(file, 3))) << "lines 0-2 are dropped";
}

TEST(FileRotation, ALineLargerThanTheLimitStillLandsWhole) {
  test::TempDir dir;
  const auto file = dir.path() / "a.jsonl";
  JsonLinesFile lines(file, RotationLimit{4, 1});
  ASSERT_TRUE(lines.Append("0123456789"));
  // The first line went into an empty file although its 11 bytes exceed the limit of 4; this one
  // finds a file that is already full and moves it aside.
  ASSERT_TRUE(lines.Append("abcdefghij"));
  EXPECT_EQ(Read(file), "abcdefghij\n");
  EXPECT_EQ(Read(RotatedCopy(file, 1)), "0123456789\n");
}

TEST(FileRotation, TheLogRotatesWhileItIsOpenAndGoesOnWriting) {
  test::TempDir dir;
  const auto file = dir.path() / "pinfall.log";
  Log::SetStderrLevel(LogLevel::Off);
  Log::SetFile(file.string(), RotationLimit{200, 1});
  for (int i = 0; i < 12; ++i) Log::Info("Rotation", Str("message number ", i));
  // Detaches the log from the file before the contents are read.
  Log::SetFile({});
  Log::SetStderrLevel(LogLevel::Error);
  const std::string current = Read(file);
  const std::string older = Read(RotatedCopy(file, 1));
  EXPECT_LE(current.size(), 200u);
  EXPECT_LE(older.size(), 200u);
  EXPECT_NE(current.find("message number 11"), std::string::npos);
  EXPECT_NE(older.find("message number"), std::string::npos);
  EXPECT_EQ(older.find("message number 11"), std::string::npos);
}

}  // namespace
}  // namespace pf
