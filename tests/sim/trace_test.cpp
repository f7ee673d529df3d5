// The trace of one library session, as on Windows.
#include <gtest/gtest.h>

#include "sessions/trace_session.h"
#include "tests/sim/fixture.h"

namespace tolvenar::testing {
namespace {

using Trace = SimDesktop;

TEST_F(Trace, IsTheSameAsUnderWindows) {
  StartClient(trace_session::kClient, trace_session::kScreenName);
  EXPECT_EQ(trace_session::Run(), trace_session::Expected());
}

}  // namespace
}  // namespace tolvenar::testing
