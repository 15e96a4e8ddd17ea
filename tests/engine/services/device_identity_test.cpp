/*
 * Checks that an install identifier is created on first request, stored in the preferences and
 * returned unchanged afterwards, while separate preference directories get different ones. A
 * stored value that is not well formed is replaced.
 */
#include "engine/services/device_identity.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "tests/support/test_engine.h"

namespace pf {
namespace {

TEST(DeviceReportIdentity, TheInstallIdentifierIsMadeOnceAndKeptAcrossRuns) {
  test::TempDir dir;
  std::string first;
  {
    // The inner scope ends the first store's life before a second one opens the same directory.
    PreferenceStore prefs(dir.path());
    first = DeviceIdentity::Get(prefs);
    EXPECT_TRUE(DeviceIdentity::IsWellFormed(first)) << first;
    EXPECT_EQ(DeviceIdentity::Get(prefs), first);
  }
  PreferenceStore again(dir.path());  // saved, so a new run reads the same one
  EXPECT_EQ(DeviceIdentity::Get(again), first);
}

TEST(DeviceReportIdentity, EveryInstallGetsItsOwnIdentifierAndAMalformedOneIsReplaced) {
  test::TempDir a, b;
  PreferenceStore prefsA(a.path()), prefsB(b.path());
  EXPECT_NE(DeviceIdentity::Get(prefsA), DeviceIdentity::Get(prefsB));
  prefsA.SetString(DeviceIdentity::kPreferenceKey, "not-an-identifier");
  // Neither the rejected value nor its replacement may reach the log.
  LogCapture log;
  const std::string replaced = DeviceIdentity::Get(prefsA);
  EXPECT_TRUE(DeviceIdentity::IsWellFormed(replaced));
  EXPECT_FALSE(log.Contains(replaced));
  EXPECT_FALSE(log.Contains("not-an-identifier"));
}

}  // namespace
}  // namespace pf
