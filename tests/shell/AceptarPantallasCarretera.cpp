// The road stake-out's screens of the acceptance test: a source of their own, as their
// headers and the older measuring screens' (which the test's main source reads) declare two
// message records of one name.
#include "roadstakeout/DlgCabezasPies.h"
#include "tests/shell/AceptarPantallas.h"

namespace pruebas_aceptar {

std::vector<PantallaSimple> PantallasCarretera() {
  // OK runs the tops and toes' measuring screen from the chainage typed; the set-up shows
  // again when it closes.
  return {{"roadstakeout/DlgCabezasPies.h",
           "CDlgCabezasPies",
           Crear<CDlgCabezasPies>,
           nullptr,
           [](testsupport::ScriptedUser& u, HWND v) { Escribir(u, v, 1294, "40"); },
           {},
           554,
           true}};
}

}  // namespace pruebas_aceptar
