// The screens behind the station set-up's entries, where their subsystems have built them.
#include <cstdio>

#include "instrument/OperacionesEquipo.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/ajustes/DlgTomaDatos.h"
#include "setup/pantallas/DlgManual.h"
#include "setup/pantallas/DlgNombreBase.h"
#include "setup/pantallas/PantallasExternas.h"
#include "tools/DlgIntroducirValor.h"
#include "tools/EntradasHerramientas.h"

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

// The base name with that caption, preset with nombre (TAM_NOMBRE_BASE bytes).
int EjecutarNombreBase(const char* titulo, char* nombre) {
  CDlgNombreBase dialogo;
  dialogo.FijarTitulo(titulo);
  dialogo.FijarNombre(nombre);
  if (dialogo.DoModal() != IDOK) return 0;
  std::snprintf(nombre, TAM_NOMBRE_BASE, "%s", dialogo.Nombre());
  return 1;
}

}  // namespace

void RegistrarPantallasEstacion() {
  FijarDialogoNombreBase(&EjecutarNombreBase);
  FijarPantallaLecturaManual(&EjecutarPantallaManual);
  FijarPantallaIntroducirValor(&EjecutarValorIntroducido);
  FijarPantallaTomaDatos(&EjecutarTomaDatosGuardada);
  FijarPantallaAjustesEquipo(&EjecutarAjustesEquipoGuardados);
}
