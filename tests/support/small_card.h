// A really full card: a small tmpfs mounted over one folder of the test's device, seen by
// the calling thread (and the threads it starts meanwhile) only, and filled up on demand, so
// that a write into that folder meets the kernel's own ENOSPC part-way, as on a full card.
// The mount lives in a private mount namespace of the calling thread, which needs the
// capability to administer mounts (root); without it Mounted() is false and Why() says so.
// The folder's files are copied into the new file system; on destruction the file system
// goes and the thread is back in its own namespace, with the folder as it was.
#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

class SmallCard {
 public:
  // `folder` is a native path that exists; `bytes` the size of the file system.
  SmallCard(const std::string& folder, std::size_t bytes);
  ~SmallCard();
  SmallCard(const SmallCard&) = delete;
  SmallCard& operator=(const SmallCard&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }

  // Fills the file system with the file `name` of the folder until a write fails for want
  // of room: afterwards a file grows only within the last block it has. True when full.
  bool FillUp(const std::string& name = "relleno");

 private:
  std::string folder_;
  int ownNamespace_ = -1;  // the thread's namespace before the card
  int workingFolder_ = -1;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace testsupport
