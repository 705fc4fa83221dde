// Makes every write that would grow a file beyond a size fail while the object
// lives (RLIMIT_FSIZE with SIGXFSZ ignored), so a test can interrupt a file
// rewrite part-way, before its rename, as a full card or a power cut would.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class ScopedWriteLimit {
 public:
  explicit ScopedWriteLimit(rlim_t bytes);
  ~ScopedWriteLimit();
  ScopedWriteLimit(const ScopedWriteLimit&) = delete;
  ScopedWriteLimit& operator=(const ScopedWriteLimit&) = delete;

 private:
  struct rlimit previous_;
  void (*previousHandler_)(int);
};

}  // namespace testsupport
