// The comparison of a forward reading (from the station to a base) with a back reading
// (from that base to the station): the azimuth, the distance and the height difference of
// each, and how far they disagree. Angles in gons, lengths in metres.
//
// The two readings are taken from two stations, each with its own orientation correction,
// so the horizontal readings themselves are not comparable: each becomes an azimuth (the
// reading plus its station's correction), and the back azimuth is turned by 200 gons.
// The two height differences are ground to ground in opposite directions: they agree when
// their sum is 0.
#pragma once

#include "project/RegistroLectura.h"

// A reading without a distance (angles only) has a direction but neither a distance nor a
// height difference: its own are 0 and the differences that need them are not computed (0),
// as the flags say. Both readings are taken as face-1 sights.
struct RegComparacionIdaVuelta {
  int conDistanciaIda;  // 1 when the forward reading has a distance (and a finite height)
  int conDistanciaVuelta;
  double azimutIda;  // forward reading + the station's correction, [0, 400)
  double distanciaIda;
  double desnivelIda;   // ground to ground, station to base
  double azimutVuelta;  // back reading + the base's correction, [0, 400)
  double distanciaVuelta;
  double desnivelVuelta;       // ground to ground, base to station
  double diferenciaAzimut;     // |azimutIda - (azimutVuelta ± 200)|, reduced to [0, 200]
  double diferenciaDistancia;  // |distanciaVuelta - distanciaIda|
  double diferenciaDesnivel;   // |desnivelIda + desnivelVuelta|
};

// ida: the forward reading (a face pair already averaged), taken with alturaIda and the
// correction correccionIda; vuelta: the back reading, with the instrument height and the
// orientation correction of the set-up under which it was taken.
void CompararIdaVuelta(const RegLectura& ida, double alturaIda, double correccionIda,
                       const RegLectura& vuelta, double alturaVuelta, double correccionVuelta,
                       RegComparacionIdaVuelta* resultado);
