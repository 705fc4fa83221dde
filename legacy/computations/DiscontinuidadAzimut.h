// One azimuth break at a joint of two alignment elements, as the tangency checks report
// them.
#pragma once

struct RegDiscontinuidadAzimut {
  double pk;             // chainage of the joint, metres
  double azimutInicial;  // start azimuth of the element after the joint, gons
  double azimutFinal;    // end azimuth of the element before it, gons
  double diferencia;     // azimutFinal - azimutInicial across north, gons
  double x;              // the joint, metres
  double y;
  double z;
};
