// The older map screen's model, its kept state and its computations.
#include "legacy/screens/DibujoCartografia.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "alignment/CalculosPk.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "planview/ventanas/LineasCodigoPuntos.h"
#include "platform/base/files.h"

RegEstadoCartografia g_EstadoCartografia{};

void ReiniciarEstadoCartografia() {
  g_EstadoCartografia = RegEstadoCartografia{};
}

// ---- The drawing ------------------------------------------------------------------------

void CDibujoCartografia::AnadirCapaPropia(const char* nombre, int visible) {
  RegCapaDibujo capa(nombre, 0);
  capa.visible = visible;
  capas.Anadir(capa);
}

int CDibujoCartografia::CapaVisibleColor(const char* nombre, int* color) {
  for (int i = 0; i < capas.ObtenerNumElementos(); ++i) {
    const RegCapaDibujo* capa = capas.ObtenerElemento(i);
    if (strcasecmp(capa->nombre, nombre) != 0) continue;
    if (color) *color = capa->color;
    return capa->visible;
  }
  return 1;
}

namespace {

COLORREF ColorEntidad(int numero) {
  int r = 0, g = 0, b = 0;
  CDibujoDXF::ColorIndiceARGB(numero, &r, &g, &b);
  return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

// Appends the element named after its layer; 0 when there is none.
int AnadirConCapa(CVistaPlano& plano, CElementoDibujo* e, const char* capa) {
  if (e == nullptr) return 0;
  CopiarTextoEnCampo(e->capa, sizeof e->capa, capa);
  plano.elementos.Anadir(e);
  return 1;
}

}  // namespace

int CDibujoCartografia::AnadirEntidadesVisibles(CVistaPlano& plano) {
  int n = 0;
  for (int i = 0; i < polilineas.ObtenerNumElementos(); ++i) {
    const RegPolilineaDXF* p = polilineas.ObtenerElemento(i);
    if (!CapaVisible(p->capa)) continue;
    auto* e = new (std::nothrow) CPolilineaDibujo(1, static_cast<int>(ColorEntidad(p->color)), p->n);
    if (e != nullptr && p->n > 0 && e->vertices == nullptr) {
      delete e;
      return n;
    }
    for (int v = 0; e != nullptr && v < p->n; ++v) {
      e->AnadirVertice(RegVertice(p->vertices[v].X, p->vertices[v].Y, p->vertices[v].Z));
    }
    n += AnadirConCapa(plano, e, p->capa);
  }
  for (int i = 0; i < lineas.ObtenerNumElementos(); ++i) {
    const RegLineaDXF* l = lineas.ObtenerElemento(i);
    if (!CapaVisible(l->capa)) continue;
    n += AnadirConCapa(plano,
                       new (std::nothrow) CLineaDibujo(
                           RegPunto3D{l->inicio.X, l->inicio.Y, 0}, RegPunto3D{l->fin.X, l->fin.Y, 0},
                           1, static_cast<int>(ColorEntidad(l->color)), 0, 1, 1),
                       l->capa);
  }
  for (int i = 0; i < textos.ObtenerNumElementos(); ++i) {
    const RegTextoDXF* t = textos.ObtenerElemento(i);
    if (!CapaVisible(t->capa)) continue;
    n += AnadirConCapa(plano,
                       new (std::nothrow) CTextoDibujo(RegPunto3D{t->X, t->Y, t->Z}, t->texto, 0, 0,
                                                       DT_NOCLIP, static_cast<int>(t->altura), 0,
                                                       t->rotacion, 1),
                       t->capa);
  }
  return n;
}

void GuardarVisibilidadCapas(CVectorBloques<RegCapaDibujo>* capas) {
  g_EstadoCartografia.capasGuardadas = 1;
  const int n = capas->ObtenerNumElementos();
  for (int i = 0; i < n && i < MAX_CAPAS_GUARDADAS; ++i) {
    g_EstadoCartografia.visibles[i] = capas->ObtenerElemento(i)->visible;
  }
}

void RestaurarVisibilidadCapas(CVectorBloques<RegCapaDibujo>* capas) {
  if (!g_EstadoCartografia.capasGuardadas) return;
  const int n = capas->ObtenerNumElementos();
  for (int i = 0; i < n && i < MAX_CAPAS_GUARDADAS; ++i) {
    capas->ObtenerElemento(i)->visible = g_EstadoCartografia.visibles[i];
  }
}

// ---- The alignment ----------------------------------------------------------------------

int MuestrearEjeCartografia(CVectorBloques<RegElementoEje>* eje, CVectorBloques<double>* xs,
                            CVectorBloques<double>* ys) {
  xs->Vaciar();
  ys->Vaciar();
  const int n = eje->ObtenerNumElementos();
  if (n == 0) return 0;
  RegElementoEje* registros = eje->ObtenerDatosContiguos();
  const double desde = registros[0].pk;
  const double hasta = registros[n - 1].pk;
  if (hasta < desde) return 0;
  // Each chainage from its step number, so that rounding never adds a 52nd sample nor
  // loses the last one; equal ends give the one sample there.
  const int pasos = hasta > desde ? DIVISIONES_EJE_CARTOGRAFIA : 0;
  const double paso = (hasta - desde) / DIVISIONES_EJE_CARTOGRAFIA;
  for (int i = 0; i <= pasos; ++i) {
    const double pk = i == pasos ? hasta : desde + i * paso;
    RegPunto3D punto{};
    double azimut = 0, radio = 0;
    if (!CalcularPuntoEnPk(n, registros, pk, 0.0, &punto, &azimut, &radio)) continue;
    xs->Anadir(punto.X);
    ys->Anadir(punto.Y);
  }
  return xs->ObtenerNumElementos();
}

// ---- Code lines -------------------------------------------------------------------------

int ConstruirLineasCodigoCartografia(CVectorBloques<RegPunto>* puntos,
                                     CVectorBloques<RegCodigo>* codigos,
                                     CVectorBloques<CPolilineaCodigo>* lineas) {
  const int n = puntos->ObtenerNumElementos();
  if (n == 0) return 0;
  lineas->EliminarTodos();
  if (codigos->ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 31));
    return 0;
  }
  ConstruirLineasCodigo(puntos->ObtenerDatosContiguos(), n, codigos, lineas);
  return lineas->ObtenerNumElementos();
}

// ---- The pick ---------------------------------------------------------------------------

namespace {

struct MejorCandidato {
  double distancia = DISTANCIA_INICIAL_SELECCION;
  RegPunto3D punto{};
  int indice = -1;
  const char* capa = nullptr;
  bool hallado = false;

  void Probar(const RegPunto3D& p, double x, double y, double z) {
    const double d = std::hypot(x - p.X, y - p.Y);
    if (!(d < distancia)) return;
    distancia = d;
    punto = RegPunto3D{x, y, z};
    hallado = true;
  }
  void ProbarEntidad(const RegPunto3D& p, double x, double y, double z, int i, const char* c) {
    const double antes = distancia;
    Probar(p, x, y, z);
    if (distancia < antes) {
      indice = i;
      capa = c;
    }
  }
};

}  // namespace

int BuscarPuntoCercano(CDibujoDXF* dibujo, const RegCandidatosSeleccion& c,
                       const CVistaPlano& vista, RegPunto3D* p, int* indice, char* capa) {
  MejorCandidato mejor;
  for (int i = 0; i < dibujo->polilineas.ObtenerNumElementos(); ++i) {
    RegPolilineaDXF* pl = dibujo->polilineas.ObtenerElemento(i);
    if (!dibujo->CapaVisible(pl->capa)) continue;
    for (int v = 0; v < pl->n; ++v) {
      const RegVerticeDXF& q = pl->vertices[v];
      mejor.ProbarEntidad(*p, q.X, q.Y, q.Z, i, pl->capa);
    }
  }
  for (int i = 0; i < dibujo->lineas.ObtenerNumElementos(); ++i) {
    RegLineaDXF* l = dibujo->lineas.ObtenerElemento(i);
    if (!dibujo->CapaVisible(l->capa)) continue;
    mejor.ProbarEntidad(*p, l->inicio.X, l->inicio.Y, l->inicio.Z, i, l->capa);
    mejor.ProbarEntidad(*p, l->fin.X, l->fin.Y, l->fin.Z, i, l->capa);
  }
  for (int i = 0; i < dibujo->textos.ObtenerNumElementos(); ++i) {
    RegTextoDXF* t = dibujo->textos.ObtenerElemento(i);
    if (!dibujo->CapaVisible(t->capa)) continue;
    mejor.ProbarEntidad(*p, t->X, t->Y, t->Z, i, t->capa);
  }
  // A point or a sample that wins later leaves the index and layer of the last entity
  // that was the best, as the readers of the pick expect.
  const int indiceEntidad = mejor.indice;
  const char* capaEntidad = mejor.capa;
  if (c.puntosVisibles && c.puntos) {
    for (int i = 0; i < c.puntos->ObtenerNumElementos(); ++i) {
      const RegPunto* q = c.puntos->ObtenerElemento(i);
      mejor.Probar(*p, q->x, q->y, q->z);
    }
  }
  if (c.ejeVisible && c.muestrasX && c.muestrasY) {
    const int n = std::min(c.muestrasX->ObtenerNumElementos(), c.muestrasY->ObtenerNumElementos());
    for (int i = 0; i < n; ++i) {
      mejor.Probar(*p, *c.muestrasX->ObtenerElemento(i), *c.muestrasY->ObtenerElemento(i), p->Z);
    }
  }
  if (!mejor.hallado) return 0;
  int tx = 0, ty = 0, mx = 0, my = 0;
  vista.MundoAPantalla(&tx, &ty, p->X, p->Y);
  vista.MundoAPantalla(&mx, &my, mejor.punto.X, mejor.punto.Y);
  if (std::abs(mx - tx) > RADIO_SELECCION_CARTOGRAFIA ||
      std::abs(my - ty) > RADIO_SELECCION_CARTOGRAFIA) {
    return 0;
  }
  *p = mejor.punto;
  if (indiceEntidad >= 0) {
    *indice = indiceEntidad;
    std::snprintf(capa, TAM_CAPA_ELEMENTO, "%s", capaEntidad);
  }
  return 1;
}

// ---- Export -----------------------------------------------------------------------------

int ExportarPolilineaDXF(CVectorBloques<RegPolilineaDXF>* polilineas, int indice,
                         const char* ruta) {
  if (indice < 0 || indice >= polilineas->ObtenerNumElementos()) return 0;
  const RegPolilineaDXF* pl = polilineas->ObtenerElemento(indice);
  platform::AtomicFile fichero;
  FILE* f = fichero.Open(ruta, "w");
  if (f == nullptr) return 0;
  double distancia = 0;
  double azimut = 0;
  for (int v = 0; v < pl->n; ++v) {
    const RegVerticeDXF& q = pl->vertices[v];
    const RegPunto3D a{q.X, q.Y, q.Z};
    if (v + 1 < pl->n) {
      const RegVerticeDXF& s = pl->vertices[v + 1];
      azimut = CalcularAzimut(a, RegPunto3D{s.X, s.Y, s.Z});
    }
    if (std::fprintf(f, "%0.3lf\t%0.3lf\t%0.3lf\t%0.4lf\t%0.3lf\t%0.3lf\n", distancia, q.X, q.Y,
                     azimut, 0.0, 0.0) < 0) {
      return 0;
    }
    if (v + 1 < pl->n) {
      const RegVerticeDXF& s = pl->vertices[v + 1];
      distancia += std::hypot(s.X - q.X, s.Y - q.Y);
    }
  }
  return fichero.Commit();
}
