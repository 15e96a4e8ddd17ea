/*
 * Checks the log's file output: a path that cannot be opened is reported and logging carries on,
 * and a file that can be opened gets the lines with private permissions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/file_read.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

TEST(LogFile, ALogFileThatCannotBeOpenedIsSaidOnceAndLoggingGoesOn) {
  Log::SetStderrLevel(LogLevel::Off);
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "pinfall.log");  // a folder where the file should be
  LogCapture log;
  EXPECT_FALSE(Log::SetFile((dir.path() / "pinfall.log").string()));
  Log::Info("Test", "still logged");
  // Counted after a further message, so a warning repeated on each line would show.
  EXPECT_EQ(log.Count("cannot write the log file"), 1);
  EXPECT_TRUE(log.Contains("still logged"));
  Log::SetFile({});
}

TEST(LogFile, TheLogFileIsCreatedForItsOwnerOnlyAndReceivesTheLines) {
  Log::SetStderrLevel(LogLevel::Off);
  test::TempDir dir;
  const auto file = dir.path() / "pinfall.log";
  ASSERT_TRUE(Log::SetFile(file.string()));
  Log::Info("Test", "a line for the file");
  // The file is let go before it is read back and its permissions are checked.
  Log::SetFile({});
  EXPECT_NE(ReadTextFile(file).text.find("a line for the file"), std::string::npos);
  // Masking with perms::all leaves the nine read, write and execute bits. They must equal owner
  // read and write, so group and others have none.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace pf
