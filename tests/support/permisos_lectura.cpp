#include "tests/support/permisos_lectura.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

namespace testsupport {

namespace {

bool CambiarLectura(bool activa) {
  __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct datos[2] = {};
  if (syscall(SYS_capget, &cabecera, datos) != 0) return false;
  for (int c : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    const unsigned bit = 1u << (c % 32);
    if (activa)
      datos[c / 32].effective |= datos[c / 32].permitted & bit;
    else
      datos[c / 32].effective &= ~bit;
  }
  return syscall(SYS_capset, &cabecera, datos) == 0;
}

}  // namespace

bool QuitarLecturaDeAdministrador() {
  return CambiarLectura(false);
}
bool DevolverLecturaDeAdministrador() {
  return CambiarLectura(true);
}

}  // namespace testsupport
