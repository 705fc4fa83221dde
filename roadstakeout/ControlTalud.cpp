#include "roadstakeout/ControlTalud.h"

#include <cmath>

#include "roadmodel/Rasante.h"
#include "roadstakeout/GeneradorSeccionSencilla.h"

void AgregarSeccionManual(CConjuntoTransversales* secciones, double pk, double cotaEje,
                          double ancho, double talud) {
  const double h = ancho < 1.0 ? 1.0 : ancho / 2.0;
  const double s =
      std::fabs(talud) < TALUD_MINIMO_SECCION_MANUAL ? TALUD_MINIMO_SECCION_MANUAL : talud;
  const char* extremo = s < 0.0 ? "79" : "99";
  const double cotaExtremo = cotaEje + h / s;
  AgregarPuntoTransversal(secciones, pk, -(ancho + h), cotaExtremo, extremo);
  AgregarPuntoTransversal(secciones, pk, -ancho, cotaEje, "40");
  AgregarPuntoTransversal(secciones, pk, 0.0, cotaEje, "0");
  AgregarPuntoTransversal(secciones, pk, ancho, cotaEje, "40");
  AgregarPuntoTransversal(secciones, pk, ancho + h, cotaExtremo, extremo);
}

int PrepararSeccionManual(CConjuntoTransversales* secciones, double pkInicial, double pkFinal,
                          int automatica, double cotaEje, const RegVerticeRasante* rasante,
                          int numRasante, double ancho, double talud) {
  secciones->vertices.Vaciar();
  if (automatica && (!rasante || numRasante <= 0)) return 0;
  if (pkFinal < pkInicial) return 0;
  // The chainages are counted, not summed, so that the last one is not lost to rounding.
  const double pasos = std::floor((pkFinal - pkInicial) / INTERVALO_SECCION_MANUAL + 1e-9);
  if (pasos + 1 > MAX_SECCIONES_MANUALES) return 0;
  const int n = static_cast<int>(pasos) + 1;
  int hechas = 0;
  for (int i = 0; i < n; ++i) {
    const double pk = pkInicial + i * INTERVALO_SECCION_MANUAL;
    double z = cotaEje;
    if (automatica && !CalcularCotaRasanteEnPk(numRasante, rasante, pk, &z)) continue;
    AgregarSeccionManual(secciones, pk, z, ancho, talud);
    ++hechas;
  }
  return hechas;
}
