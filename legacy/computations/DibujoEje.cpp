#include "legacy/computations/DibujoEje.h"

#include "alignment/CalculosPk.h"
#include "core/CuadrosMensaje.h"
#include "legacy/computations/PasosPk.h"
#include "legacy/computations/Utilidades.h"
#include "planview/plano/ElementoDibujo.h"
#include "planview/plano/VistaPlano.h"

namespace {

constexpr int COLOR_NEGRO = 0;
constexpr int COLOR_ROJO = 255;  // RGB(255, 0, 0)
constexpr double ANCHO_MARCAS =
    5000.0;  // metres x metres: the half-length of a mark is this / range
constexpr double ANTES_DEL_FINAL = 0.1;  // metres: the closing chord stops this short of the end
constexpr double SIN_PK_INFERIOR = 1e8;
constexpr double SIN_PK_SUPERIOR = -1e8;

// The point at chainage pk and offset d; the array lives on (its thread memory is used)
// unless temporal.
bool Punto(RegElementoEje* r, int n, double pk, double d, bool temporal, RegPunto3D* p) {
  double azimut, radio;
  return (temporal ? CalcularPuntoEnPkUnaVez(n, r, pk, d, p, &azimut, &radio)
                   : CalcularPuntoEnPk(n, r, pk, d, p, &azimut, &radio)) != 0;
}

// Kinds of chord: the table of attributes of each.
enum class Cuerda { Resumen, Detalle };

void AnadirCuerda(CVistaPlano* vista, const RegPunto3D& a, const RegPunto3D& b, Cuerda clase) {
  const bool detalle = clase == Cuerda::Detalle;
  vista->elementos.Anadir(
      new CLineaDibujo(a, b, 2, COLOR_NEGRO, detalle ? 1 : 0, 1, detalle ? 1 : 0));
}

// The chords of the walk from the first to the last chainage in `cuerdas` steps; for the
// detail, the closing chord to 0.1 m before the end.
void Recorrer(RegElementoEje* r, int n, CVistaPlano* vista, int cuerdas, Cuerda clase,
              bool temporal) {
  if (n < 1 || cuerdas < 1) return;
  const double inicio = r[0].pk;
  const double fin = r[n - 1].pk;
  if (inicio >= fin) return;
  const double paso = (fin - inicio) / cuerdas;
  bool ultimoInicio = false;
  RegPunto3D a{}, b{};
  // The chainage of step k is computed from k: no drift over the walk.
  for (int k = 0; inicio + k * paso <= fin; ++k) {
    ultimoInicio = Punto(r, n, inicio + k * paso, 0.0, temporal, &a);
    if (ultimoInicio && Punto(r, n, inicio + (k + 1) * paso, 0.0, temporal, &b))
      AnadirCuerda(vista, a, b, clase);
  }
  if (clase == Cuerda::Detalle && ultimoInicio &&
      Punto(r, n, fin - ANTES_DEL_FINAL, 0.0, temporal, &b))
    AnadirCuerda(vista, a, b, clase);
}

void Marcas(RegElementoEje* r, int n, CVectorBloques<RegMarcaPk>* marcas, double pkDesde,
            double pkHasta, bool temporal) {
  const double rango = pkHasta - pkDesde;
  // No range, no scale for the marks.
  if (n < 1 || !(rango > 0.0)) return;
  const double u = ANCHO_MARCAS / rango;
  const double w = 2.0 * u;
  auto anadir = [&](double pk, double mitad, int etiqueta) {
    RegMarcaPk m;
    if (!Punto(r, n, pk, -mitad, temporal, &m.P1) || !Punto(r, n, pk, mitad, temporal, &m.P2))
      return;
    m.etiqueta = etiqueta;
    marcas->Anadir(m);
  };
  for (int i = 0; i < n; ++i) {
    if (pkDesde <= r[i].pk && r[i].pk <= pkHasta) anadir(r[i].pk, w, SIN_ETIQUETA_MARCA);
  }
  const double h = rango > 2000.0   ? 1000.0
                   : rango > 1000.0 ? 500.0
                   : rango > 500.0  ? 200.0
                   : rango > 200.0  ? 100.0
                   : rango > 100.0  ? 50.0
                                    : 20.0;
  const double desde = RedondearAMultiplo(0.0, r[0].pk, h);
  const double hasta = RedondearAMultiplo(0.0, r[n - 1].pk, -h);
  for (int k = 0; desde + k * h < hasta; ++k) {
    const double pk = desde + k * h;
    if (pkDesde <= pk && pk <= pkHasta) anadir(pk, u, static_cast<int>(pk));
  }
}

void DibujarConPuntos(RegElementoEje* r, int n, const RegPunto3D& a, const RegPunto3D& b,
                      CVistaPlano* vista, int marcas, const int* mostrarA, int formaB,
                      int tamanoB) {
  vista->BorrarEntidades(1);
  DibujarEjeCompleto(r, n, vista);
  RegPunto3D esquina1{}, esquina2{};
  vista->EncuadrarPuntos(b, a, 0, &esquina1, &esquina2);
  vista->BorrarFondo();
  vista->BorrarEntidades(1);
  DibujarEjeEnVentana(r, n, esquina1, esquina2, vista, marcas);
  if (mostrarA == nullptr || *mostrarA == 1)
    vista->elementos.Anadir(
        new CSimboloDibujo(a, SIMBOLO_DIANA, COLOR_NEGRO, 6, 1, nullptr, nullptr, nullptr));
  vista->elementos.Anadir(
      new CSimboloDibujo(b, formaB, COLOR_ROJO, tamanoB, 2, nullptr, nullptr, nullptr));
}

}  // namespace

int DibujarEjeConPuntos(RegElementoEje* registros, int n, const RegPunto3D& a, const RegPunto3D& b,
                        CVistaPlano* vista, int marcas, const int* mostrarA) {
  DibujarConPuntos(registros, n, a, b, vista, marcas, mostrarA, SIMBOLO_POSTE, 8);
  return 1;
}

int DibujarEjeConPuntosTriangulo(RegElementoEje* registros, int n, const RegPunto3D& a,
                                 const RegPunto3D& b, CVistaPlano* vista, int marcas,
                                 const int* mostrarA) {
  DibujarConPuntos(registros, n, a, b, vista, marcas, mostrarA, SIMBOLO_TRIANGULO, 6);
  return 1;
}

void DibujarEjeEnVentana(RegElementoEje* registros, int n, const RegPunto3D& esquina1,
                         const RegPunto3D& esquina2, CVistaPlano* vista, int marcas) {
  if (n < 1) return;
  const RegPunto3D esquinas[4] = {
      esquina1, esquina2, {esquina1.X, esquina2.Y, 0.0}, {esquina2.X, esquina1.Y, 0.0}};
  double pkDesde = SIN_PK_INFERIOR, pkHasta = SIN_PK_SUPERIOR;
  for (const RegPunto3D& e : esquinas) {
    double inferior, superior;
    CalcularRangoPkCercano(registros, n, e, &inferior, &superior);
    if (inferior < pkDesde) pkDesde = inferior;
    if (superior > pkHasta) pkHasta = superior;
  }
  if (vista->PuntoVisible(legado::PuntoDe(registros[0]), 0)) pkDesde = registros[0].pk;
  if (vista->PuntoVisible(legado::PuntoDe(registros[n - 1]), 0)) pkHasta = registros[n - 1].pk;
  if (pkDesde >= pkHasta) {
    pkDesde = registros[0].pk;
    pkHasta = registros[n - 1].pk;
  }
  auto* parte = static_cast<RegElementoEje*>(ReservarMemoria(n + 1, sizeof(RegElementoEje)));
  if (parte == nullptr) return;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (pkDesde <= registros[i].pk && registros[i].pk <= pkHasta) parte[m++] = registros[i];
  }
  Recorrer(parte, m, vista, CUERDAS_EJE_VENTANA, Cuerda::Detalle, true);
  if (marcas) {
    CVectorBloques<RegMarcaPk> lista(128);
    Marcas(parte, m, &lista, pkDesde, pkHasta, true);
    DibujarMarcasPk(&lista, vista);
  }
  LiberarMemoria(parte);
}

void DibujarEjeCompleto(RegElementoEje* registros, int n, CVistaPlano* vista) {
  Recorrer(registros, n, vista, CUERDAS_EJE_COMPLETO, Cuerda::Resumen, false);
}

void DibujarEjeCuerdas(RegElementoEje* registros, int n, CVistaPlano* vista, int cuerdas) {
  Recorrer(registros, n, vista, cuerdas, Cuerda::Detalle, false);
}

void CalcularMarcasPk(RegElementoEje* registros, int n, CVectorBloques<RegMarcaPk>* marcas,
                      double pkDesde, double pkHasta) {
  Marcas(registros, n, marcas, pkDesde, pkHasta, false);
}

int DibujarMarcasPk(CVectorBloques<RegMarcaPk>* marcas, CVistaPlano* vista) {
  const int n = marcas->ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    const RegMarcaPk& m = *marcas->ObtenerElemento(i);
    vista->elementos.Anadir(new CLineaDibujo(m.P1, m.P2, 1, COLOR_NEGRO, 0, 1, 1));
    if (m.etiqueta != SIN_ETIQUETA_MARCA)
      vista->elementos.Anadir(new CTextoDibujo(m.P2, m.etiqueta, COLOR_NEGRO, 0, 0, 10, 1, 0.0, 0));
  }
  return n;
}

void CalcularRangoPkCercano(const RegElementoEje* registros, int n, const RegPunto3D& p,
                            double* pkInferior, double* pkSuperior) {
  int c = -1;
  double mejor = SIN_PK_INFERIOR;
  for (int i = 0; i < n; ++i) {
    const double d = legado::DistanciaPlana(p, legado::PuntoDe(registros[i]));
    if (d < mejor) {
      mejor = d;
      c = i;
    }
  }
  if (c < 0) {
    *pkInferior = SIN_PK_INFERIOR;
    *pkSuperior = SIN_PK_SUPERIOR;
    return;
  }
  // Down to a record whose geometry does not hang on the one before it: a straight, a
  // clothoid ending at a finite radius, or an arc after a record without a parameter.
  int i = c - 1;
  for (; i >= 1; --i) {
    const RegElementoEje& r = registros[i];
    const bool recta = r.parametro == 0.0 && r.radio == 0.0;
    const bool clotoideFinita = r.parametro != 0.0 && r.radio != 0.0;
    const bool arcoSuelto =
        r.parametro == 0.0 && r.radio != 0.0 && registros[i - 1].parametro == 0.0;
    if (recta || clotoideFinita || arcoSuelto) break;
  }
  *pkInferior = c <= 1 || i < 1 ? registros[0].pk : registros[i].pk;
  // Up to the next straight or arc, or the last record.
  int j = c + 1;
  if (j >= n - 1) {
    *pkSuperior = registros[n - 1].pk;
    return;
  }
  while (j < n - 1 && registros[j].parametro != 0.0) ++j;
  *pkSuperior = registros[j].pk;
}
