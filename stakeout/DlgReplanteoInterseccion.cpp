/*
 * Reuses the normal-point guidance for a design point placed at the crossing of two lines,
 * replacing just the options, the set-up, the drawing and the view's extent.
 */
#include "stakeout/DlgReplanteoInterseccion.h"

#include "resources/dialogos/ReplanteoPuntos.h"
#include "stakeout/GuiaLinea.h"

int CDlgReplanteoInterseccion::contadorRedibujo_ = 0;

namespace {
RegOpcionesReplanteo OpcionesInterseccion(int* contador) {
  RegOpcionesReplanteo o = OpcionesReplanteoRecta({2, 2, 47}, contador);
  o.girarSinTracking = false;
  o.modoDibujo = MODO_REPLANTEO_PLANO;
  // The 0 that follows the last control moves from slot 3 to slot 4 to make room for one more.
  o.controlesFuente[3] = IDC_RP_OCULTO;
  o.controlesFuente[4] = 0;
  return o;
}
}  // namespace

CDlgReplanteoInterseccion::CDlgReplanteoInterseccion(CWnd* padre)
    : CDlgReplanteoNormal(OpcionesInterseccion(&contadorRedibujo_), padre) {}

int CDlgReplanteoInterseccion::EstablecerLineas(const RegPunto3D* p1, const RegPunto3D* p2,
                                                const RegPunto3D* p3, const RegPunto3D* p4,
                                                int pedirCodigo) {
  RegPunto3D cruce;
  // The crossing goes into a local first, so a refusal leaves the lines and the design point
  // untouched. Lines (0,0)-(10,10) and (0,10)-(10,0) cross at (5,5).
  if (!CalcularInterseccionLineas(*p1, *p2, *p3, *p4, &cruce)) return 0;
  p1_ = *p1;
  p2_ = *p2;
  p3_ = *p3;
  p4_ = *p4;
  pedirCodigo_ = pedirCodigo;
  Grafico.PuntoDiseno = cruce;
  return 1;
}

void CDlgReplanteoInterseccion::IniciarVistaReplanteo(int /*modo*/) {
  Grafico.RedibujarVistaLineas(&Mapa, p1_, p2_, p3_, p4_, MODO_REPLANTEO_PLANO);
}

int CDlgReplanteoInterseccion::ExtremosVista(RegPunto3D* extremos) {
  extremos[0] = p1_;
  extremos[1] = p2_;
  extremos[2] = p3_;
  extremos[3] = p4_;
  // The caller's array needs room for four points.
  return 4;
}
