// The screens behind the station set-up's entries, where their subsystems have built them.
#include <cstdio>

#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/ajustes/DlgTomaDatos.h"
#include "setup/pantallas/DlgManual.h"
#include "setup/pantallas/PantallasExternas.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// The value entry with its label and caption, preset with valor; after OK valor holds the
// text confirmed.
int EjecutarValorIntroducido(const char* etiqueta, const char* titulo, char* valor) {
  CDlgIntroducirValor dialogo;
  dialogo.FijarTitulo(titulo);
  dialogo.FijarEtiqueta(etiqueta);
  dialogo.FijarValor(valor);
  if (dialogo.DoModal() != IDOK) return 0;
  std::snprintf(valor, TAM_VALOR_INTRODUCIDO, "%s", dialogo.Valor());
  return 1;
}

// Both settings screens end with OK only once config.ini took the change.
int EjecutarTomaDatosGuardada() {
  CDlgTomaDatos pantalla;
  return pantalla.DoModal() == IDOK ? 1 : 0;
}

int EjecutarAjustesEquipoGuardados() {
  CDlgConfiguracionEquipo pantalla;
  return pantalla.DoModal() == IDOK ? 1 : 0;
}

}  // namespace

void RegistrarPantallasEstacion() {
  FijarPantallaLecturaManual(&EjecutarPantallaManual);
  FijarPantallaIntroducirValor(&EjecutarValorIntroducido);
  FijarPantallaTomaDatos(&EjecutarTomaDatosGuardada);
  FijarPantallaAjustesEquipo(&EjecutarAjustesEquipoGuardados);
}
