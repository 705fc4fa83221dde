// The wait cursor: nested objects on the user-interface thread, and one on a worker,
// which shows nothing and must not take away the cursor the user-interface thread shows.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/ui/afxwin.h"
#include "platform/ui/automation.h"
#include "tests/support/ui/ScriptedUser.h"

namespace {

class Cursor : public testsupport::ScreenTest {};

TEST_F(Cursor, WaitCursorNestsAndAWorkersCursorChangesNothing) {
  using platform::ui::WaitCursorShown;
  EXPECT_FALSE(WaitCursorShown());
  {
    std::optional<CWaitCursor> exterior(std::in_place);
    EXPECT_TRUE(WaitCursorShown());
    {
      CWaitCursor interior;
      EXPECT_TRUE(WaitCursorShown());
    }
    EXPECT_TRUE(WaitCursorShown());  // the outer one still lives
    std::atomic<bool> hecho = false;
    std::thread trabajador([&] {
      { CWaitCursor enElTrabajador; }
      hecho = true;
    });
    while (!hecho) Pump(5);
    trabajador.join();
    Pump(5);
    EXPECT_TRUE(WaitCursorShown());
    exterior.reset();
    EXPECT_FALSE(WaitCursorShown());
  }
}

}  // namespace
