#include "shell/ConfiguracionInstrumento.h"

#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/FicheroConfEq.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/DlgBase.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/ajustes/DlgConfiguracionRC.h"

namespace {

// The control that shows a measuring screen's station.
constexpr int ID_TEXTO_ESTACION = 1377;

// The Leica drivers' settings dialog lists the prism modes first: the first three of its
// reading types measure to a prism, any later one without.
constexpr int MODOS_PRISMA_LEICA = 3;

bool EsDriverLeica(const RegConfiguracion& configuracion) {
  return std::strstr(configuracion.libreriaEquipo, "eica") != nullptr;
}

// confeq.dat exists when this returns 1: read, or written from the record's prism flag and
// laser setting.
int PrepararConfEq(const RegConfiguracion& configuracion) {
  int modo = 0, laser = 0;
  if (LeerFicheroConfEq(&modo, &laser)) return 1;
  modo = configuracion.conPrisma;
  laser = configuracion.punteroLaser;
  return GuardarFicheroConfEq(&modo, &laser);
}

// After the driver's dialog: what it left in confeq.dat becomes the record's prism flag and
// laser setting, and the record is stored. 0 when confeq.dat cannot be read (the record
// unchanged).
int TomarConfEq(RegConfiguracion* configuracion) {
  int modo = 0, laser = 0;
  if (!LeerFicheroConfEq(&modo, &laser)) return 0;
  if (EsDriverLeica(*configuracion)) {
    configuracion->conPrisma = (modo >= 0 && modo < MODOS_PRISMA_LEICA) ? 1 : 0;
    if (!configuracion->conPrisma) g_AlturaPrisma = 0;
  } else {
    configuracion->conPrisma = modo;
  }
  configuracion->punteroLaser = laser;
  return GuardarConfiguracion(*configuracion);
}

// The driver's own dialog between the two confeq.dat steps; 0 when confeq.dat could not be
// made to exist (the dialog then does not open).
int ConfigurarConDriver(RegConfiguracion* configuracion) {
  if (!PrepararConfEq(*configuracion)) return 0;
  EquipoConfEquipo();
  return TomarConfEq(configuracion);
}

}  // namespace

int RecargarConfiguracion() {
  // The reader itself reports a file it cannot read, with (2,8,97).
  return CargarConfiguracion(&g_Configuracion);
}

void ConfigurarInstrumentoDesdeMenu(CDlgBase*, int) {
  if (EquipoTieneConfEquipo()) {
    RegConfiguracion copia;
    if (CargarConfiguracion(&copia)) {
      if (EquipoSoportaRC2()) {
        CDlgConfiguracionRC robotica(nullptr);
        robotica.DoModal();
      }
      ConfigurarConDriver(&copia);
    }
  } else {
    CDlgConfiguracionEquipo pantalla(nullptr);
    pantalla.DoModal();
  }
  RecargarConfiguracion();
}

void ConfigurarInstrumento(CDlgBase* pantalla) {
  const bool tracking = pantalla->TrackingActivo();
  if (EquipoTieneConfEquipo()) {
    // The shared record is edited as a copy and replaced whole once stored.
    RegConfiguracion copia = g_Configuracion.Copia();
    if (ConfigurarConDriver(&copia)) g_Configuracion.Fijar(copia);
  } else {
    CDlgConfiguracionEquipo ajustes(nullptr);
    if (ajustes.DoModal() == IDOK && !g_Configuracion->conPrisma) g_AlturaPrisma = 0;
  }
  // Every way out gives the screen back its station text and its tracking.
  MostrarDatosEstacion(pantalla->GetDlgItem(ID_TEXTO_ESTACION));
  if (tracking) {
    pantalla->ActivarTracking();
    pantalla->ReanudarLectura();
  }
}
