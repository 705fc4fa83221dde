// The jobs' site (TrabajoPrueba.h) with a robotic instrument in place of the Nikon: the
// Leica GeoCOM driver ZQ_LeicaTPS1200 on the same port COM7: at 9600 8N1, the simulator
// speaking GeoCOM with the instrument standing as the Nikon stood. GeoCOM sends angles in
// radians with fifteen digits and sets the circle to the value sent, so the jobs' angles by
// hand hold to far below the field book's 0.0001 gon; it has no entry for the instrument
// height.
#pragma once

#include <memory>

#include "core/Configuracion.h"
#include "tests/jobs/TrabajoPrueba.h"
#include "tests/support/protocol_geocom.h"

namespace pruebas_trabajos {

// The GeoCOM instrument put in place: the simulator restarted on COM7: with that protocol
// (the virtual instrument keeps its station, circle and prism) and the driver named in the
// surveyor's settings. True when both are done.
inline bool CambiarAGeoCom(testsupport::InstrumentSimulator& simulador) {
  simulador.Stop();
  if (!simulador.Start(std::make_unique<testsupport::GeoComProtocol>(), 7)) return false;
  RegConfiguracion c;
  if (!CargarConfiguracion(&c)) return false;
  if (!CopiarTextoConfiguracion(c.libreriaEquipo, "ZQ_LeicaTPS1200.dll")) return false;
  return GuardarConfiguracion(c) == 1;
}

}  // namespace pruebas_trabajos
