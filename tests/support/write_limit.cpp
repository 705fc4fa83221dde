/*
 * Swaps the process-wide file size limit and signal handler, restoring both on destruction.
 */
#include "tests/support/write_limit.h"

namespace testsupport {

ScopedWriteLimit::ScopedWriteLimit(rlim_t bytes) {
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &previous_);
  struct rlimit limit = previous_;
  // The hard limit stays, so raising this back needs no privilege.
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedWriteLimit::~ScopedWriteLimit() {
  ::setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace testsupport
