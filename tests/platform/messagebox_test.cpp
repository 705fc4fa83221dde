#include <gtest/gtest.h>

#include <thread>

#include "platform/base/messagebox.h"
#include "tests/support/device_fixture.h"

namespace {

class MessageBoxes : public testsupport::DeviceTest {};

TEST_F(MessageBoxes, RecorderKeepsBoxesAndAnswersScriptedReplies) {
  platform::MessageBoxRecorder::QueueReply(IDYES);
  EXPECT_EQ(MessageBox(nullptr, "¿Seguir?", "OrvZQ", MB_YESNO | MB_ICONQUESTION), IDYES);
  // With no reply queued a box is dismissed: OK, or No for a question.
  EXPECT_EQ(MessageBox(nullptr, "¿Otra vez?", "OrvZQ", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Hecho", "OrvZQ", MB_OK), IDOK);
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "¿Seguir?");
  EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(boxes[2].caption, "OrvZQ");
  EXPECT_TRUE(TakeBoxes().empty());
}

int AlwaysYes(HWND, const char*, const char*, UINT) { return IDYES; }

TEST_F(MessageBoxes, AnInstalledHandlerTakesOverFromTheRecorder) {
  platform::SetMessageBoxHandler(&AlwaysYes);
  EXPECT_EQ(MessageBox(nullptr, "x", "y", MB_YESNO), IDYES);
  platform::SetMessageBoxHandler(nullptr);
  EXPECT_EQ(platform::MessageBoxRecorder::Count(), 0);
}

TEST_F(MessageBoxes, BoxesFromWorkerThreadsAreAllKept) {
  std::vector<std::thread> workers;
  for (int i = 0; i < 8; ++i)
    workers.emplace_back([] {
      for (int j = 0; j < 50; ++j) MessageBox(nullptr, "aviso", "OrvZQ", MB_OK);
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(TakeBoxes().size(), 400u);
}

}  // namespace
