/*
 * Checks that ReadTextFile answers with a status, a text and an error message whatever lies at the
 * path, and that JsonNestingDepth measures nesting up to a limit. The parameterized cases create
 * their file in a temporary folder, read it with a byte limit and compare the outcome.
 */
#include "engine/platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/test_engine.h"

namespace pf {
namespace {

// `make` puts something at the path, and null leaves the path absent. `text` is what the read must
// return, empty for a refused file.
struct ReadCase {
  const char* name;
  void (*make)(const std::filesystem::path& file);
  std::size_t maxBytes;
  FileReadStatus status;
  const char* text;
};

class ReadingAFile : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingAFile, GivesTheTextOrAReasonAndNeverThrowsOrBlocks) {
  test::TempDir dir;
  const auto file = dir.path() / "f.json";
  if (GetParam().make) GetParam().make(file);
  const FileReadResult read = ReadTextFile(file, GetParam().maxBytes);
  EXPECT_EQ(read.status, GetParam().status) << read.error;
  EXPECT_EQ(read.text, GetParam().text);
  // An error message must be present exactly when the read failed.
  EXPECT_EQ(read.ok(), read.error.empty());
}

// The limit is inclusive: 100 bytes pass and 101 are refused. Opening a FIFO for reading normally
// waits for a writer, so that case would hang if the kind of file were not checked first.
INSTANTIATE_TEST_SUITE_P(
    FileRead, ReadingAFile,
    ::testing::Values(
        ReadCase{"RegularFile", [](const auto& f) { std::ofstream(f) << "{\"a\": 1}"; }, 100, FileReadStatus::Ok,
                 "{\"a\": 1}"},
        ReadCase{"EmptyFile", [](const auto& f) { std::ofstream{f}; }, 100, FileReadStatus::Ok, ""},
        ReadCase{"Missing", nullptr, 100, FileReadStatus::Missing, ""},
        ReadCase{"Folder", [](const auto& f) { std::filesystem::create_directory(f); }, 100, FileReadStatus::NotRegular,
                 ""},
        ReadCase{"Fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, 100,
                 FileReadStatus::NotRegular, ""},
        ReadCase{"OverTheLimit", [](const auto& f) { std::ofstream(f) << std::string(101, 'x'); }, 100,
                 FileReadStatus::TooLarge, ""},
        ReadCase{
            "AtTheLimit", [](const auto& f) { std::ofstream(f) << std::string(100, 'x'); }, 100, FileReadStatus::Ok,
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}),
    [](const auto& c) { return std::string(c.param.name); });

// The device never reports an end, so its kind has to be what refuses it.
TEST(FileRead, AnEndlessDeviceIsRefusedBeforeAnythingIsRead) {
  const FileReadResult read = ReadTextFile("/dev/zero");
  EXPECT_EQ(read.status, FileReadStatus::NotRegular);
  EXPECT_EQ(read.Describe("/dev/zero"), "/dev/zero cannot be read (it is not a regular file)");
}

TEST(FileRead, NestingDepthCountsArraysAndObjectsButNotBracketsInStrings) {
  const struct {
    const char* text;
    int depth;
  } cases[] = {{"1", 0},
               {"{}", 1},
               {"{\"a\": [[1], {\"b\": []}]}", 4},
               {"{\"a\": \"[[[[{{{{\"}", 1},
               {"{\"a\": \"\\\"[[[\"}", 1},
               {"]]]]{", 1}};
  // The third text nests an object, an array, an object and an array, hence 4. An escaped quote
  // does not end a string, and surplus closing brackets do not push the count below zero.
  for (const auto& c : cases) EXPECT_EQ(JsonNestingDepth(c.text, 64), c.depth) << c.text;
  // Counting stops one past the limit, so 65 means "deeper than 64" and not the real depth.
  EXPECT_EQ(JsonNestingDepth(std::string(100000, '['), 64), 65);
}

}  // namespace
}  // namespace pf
