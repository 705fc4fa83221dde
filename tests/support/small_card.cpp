#include "tests/support/small_card.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

std::string Error(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

SmallCard::SmallCard(const std::string& folder, std::size_t bytes) : folder_(folder) {
  // What the folder holds, to be put on the card.
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(entry.path().filename().string(),
                       std::string(std::istreambuf_iterator<char>(in), {}));
  }
  ownNamespace_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
  workingFolder_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (error || ownNamespace_ < 0 || workingFolder_ < 0) {
    why_ = "the folder or the thread's namespace cannot be read";
    return;
  }
  // A namespace of the thread's own, private all through, so that nothing mounted here is
  // seen by the rest of the process or the machine.
  if (::unshare(CLONE_NEWNS) != 0) {
    why_ = Error("no mount namespace of the test's own (it needs root)");
    ::close(ownNamespace_);
    ownNamespace_ = -1;
    return;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    why_ = Error("the mounts cannot be made private");
    return;
  }
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("orvzq-card", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    why_ = Error("no tmpfs can be mounted");
    return;
  }
  mounted_ = true;
  for (const auto& [name, contents] : files) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << contents;
    if (!out.flush()) {
      why_ = "the folder's files do not fit on the card";
      return;
    }
  }
}

SmallCard::~SmallCard() {
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  if (ownNamespace_ >= 0) {
    // Back in the process's namespace, which makes the namespace's root the working folder.
    ::setns(ownNamespace_, CLONE_NEWNS);
    ::close(ownNamespace_);
  }
  if (workingFolder_ >= 0) {
    [[maybe_unused]] const int back = ::fchdir(workingFolder_);
    ::close(workingFolder_);
  }
}

bool SmallCard::FillUp(const std::string& name) {
  if (!mounted_) return false;
  const int fd =
      ::open((folder_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Whole blocks first, then single bytes into the last block that could be had.
  const std::vector<char> block(4096, 'r');
  for (std::size_t size : {block.size(), std::size_t{1}}) {
    for (;;) {
      const ssize_t n = ::write(fd, block.data(), size);
      if (n < 0) break;
    }
    if (errno != ENOSPC) break;
  }
  const bool full = errno == ENOSPC;
  ::close(fd);
  return full;
}

}  // namespace testsupport
