#include "platform/base/messagebox.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<platform::ShownMessageBox> g_shown;
std::deque<int> g_replies;
std::atomic<platform::MessageBoxHandler> g_handler{nullptr};

}  // namespace

int platform::DismissReply(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
      return IDNO;
    case MB_YESNOCANCEL:
    case MB_OKCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

namespace {

int RecordBox(const char* text, const char* caption, UINT type) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_shown.push_back({text ? text : "", caption ? caption : "", type});
  if (g_replies.empty()) return platform::DismissReply(type);
  int reply = g_replies.front();
  g_replies.pop_front();
  return reply;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  platform::MessageBoxHandler handler = g_handler.load();
  if (handler) return handler(owner, text ? text : "", caption ? caption : "", type);
  return RecordBox(text, caption, type);
}

namespace platform {

void SetMessageBoxHandler(MessageBoxHandler handler) { g_handler.store(handler); }

std::vector<ShownMessageBox> MessageBoxRecorder::Take() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<ShownMessageBox> shown;
  shown.swap(g_shown);
  return shown;
}

int MessageBoxRecorder::Count() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return static_cast<int>(g_shown.size());
}

void MessageBoxRecorder::QueueReply(int reply) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_replies.push_back(reply);
}

void MessageBoxRecorder::Clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_shown.clear();
  g_replies.clear();
}

}  // namespace platform
