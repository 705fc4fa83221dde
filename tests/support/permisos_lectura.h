// Files without read permission in tests that may run as root: root reads any file through
// its capabilities, so a test that needs an unreadable file drops them for the calling
// thread (the thread then meets the permission bits as any user does) and gives them back.
#pragma once

namespace testsupport {

// Drops, for the calling thread only, the capabilities that let root read any file. True
// when the thread now meets the permission bits.
bool QuitarLecturaDeAdministrador();
// Gives them back to the calling thread (they stay permitted). True when restored.
bool DevolverLecturaDeAdministrador();

// While it lives the calling thread cannot read a file without read permission.
class SinLecturaDeAdministrador {
 public:
  SinLecturaDeAdministrador() : activo_(QuitarLecturaDeAdministrador()) {}
  ~SinLecturaDeAdministrador() { DevolverLecturaDeAdministrador(); }
  SinLecturaDeAdministrador(const SinLecturaDeAdministrador&) = delete;
  SinLecturaDeAdministrador& operator=(const SinLecturaDeAdministrador&) = delete;
  bool Activo() const { return activo_; }

 private:
  bool activo_;
};

}  // namespace testsupport
