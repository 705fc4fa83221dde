#include "instrument/ajustes/PantallasEquipo.h"

#include "instrument/InicioEquipo.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/ajustes/DlgDispositivos.h"

void RegistrarPantallasEquipo() {
  FijarPantallaEleccionEquipo(&EjecutarPantallaEleccionEquipo);
  FijarPantallaConfiguracionEquipo(&EjecutarPantallaConfiguracionEquipo);
}
