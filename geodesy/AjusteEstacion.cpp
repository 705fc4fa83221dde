#include "geodesy/AjusteEstacion.h"

#include <algorithm>
#include <cmath>

#include "core/CalculosTopograficos.h"
#include "core/CuadrosMensaje.h"
#include "project/RegistrosPuntos.h"

namespace {

constexpr int kTamBloque = 128;

// Below this determinant of the normal matrix scaled to a unit diagonal (the
// correlation matrix of the unknowns) the system is taken as singular. An
// exactly singular geometry leaves about 1e-16 after rounding; a usable one,
// even a poor one, stays many orders above.
constexpr double kDeterminanteMinimo = 1e-12;

// True when N (symmetric, n × n) is singular or nearly so: Cholesky
// factorisation of D^-1/2 N D^-1/2, whose determinant is the product of the
// squared pivots.
bool MatrizNormalSingular(const CMatriz& N) {
  const int n = N.NumFilas();
  CMatriz C(n, n);
  for (int i = 1; i <= n; ++i) {
    if (!(N(i, i) > 0.0) || !std::isfinite(N(i, i))) return true;  // an unknown nothing determines
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) C(i, j) = N(i, j) / std::sqrt(N(i, i) * N(j, j));
  }
  double determinante = 1.0;
  for (int j = 1; j <= n; ++j) {
    double pivote = C(j, j);
    for (int k = 1; k < j; ++k) pivote -= C(j, k) * C(j, k);
    if (!(pivote > 0.0)) return true;
    determinante *= pivote;
    const double raiz = std::sqrt(pivote);
    C(j, j) = raiz;
    for (int i = j + 1; i <= n; ++i) {
      double s = C(i, j);
      for (int k = 1; k < j; ++k) s -= C(i, k) * C(j, k);
      C(i, j) = s / raiz;
    }
  }
  return determinante < kDeterminanteMinimo;
}

}  // namespace

// --- CAjusteEstacion --------------------------------------------------------------

CAjusteEstacion::CAjusteEstacion()
    : puntos(nullptr),
      incognitas(nullptr),
      ajustePlanimetrico(nullptr),
      ajusteAltimetrico(nullptr),
      direcciones(nullptr),
      angulos(nullptr),
      distancias(nullptr),
      desniveles(nullptr),
      orientacion(0.0),
      iniciado(0),
      modo(MODO_AJUSTE_PLANIMETRICO),
      resultado(0),
      usarDistancias(1),
      usarAngulos(1) {}

CAjusteEstacion::~CAjusteEstacion() {
  delete direcciones;
  delete angulos;
  delete distancias;
  delete desniveles;
  delete ajustePlanimetrico;
  delete ajusteAltimetrico;
  delete puntos;
  delete incognitas;
}

void CAjusteEstacion::Iniciar() {
  if (!iniciado) {
    puntos = new CVectorBloques<RegBase>(kTamBloque);
    incognitas = new CVectorBloques<RegBase>(kTamBloque);
    direcciones = new CVectorBloques<CObservacionDireccion>(kTamBloque);
    angulos = new CVectorBloques<CObservacionAngulo>(kTamBloque);
    distancias = new CVectorBloques<CObservacionDistancia>(kTamBloque);
    desniveles = new CVectorBloques<CObservacionDesnivel>(kTamBloque);
    ajustePlanimetrico = nullptr;
    ajusteAltimetrico = nullptr;
  }
  usarDistancias = 1;
  usarAngulos = 1;
  resultado = 0;
  iniciado = 1;
  orientacion = 0.0;
}

int CAjusteEstacion::Linealizar(const CVectorBloques<RegLectura>& lecturas) {
  const int n = lecturas.ObtenerNumElementos();
  distancias->Vaciar();
  for (int i = 0; i < n; ++i) {
    CObservacionDistancia o;
    if (o.Iniciar(lecturas.ConsultarElementoExistente(i), *puntos)) distancias->Anadir(o);
  }
  direcciones->Vaciar();
  for (int i = 0; i < n; ++i) {
    CObservacionDireccion o;
    if (o.Iniciar(lecturas.ConsultarElementoExistente(i), *puntos, orientacion)) {
      direcciones->Anadir(o);
    }
  }
  angulos->Vaciar();
  const int nd = direcciones->ObtenerNumElementos();
  for (int i = 0; i < nd; ++i) {
    for (int j = i + 1; j < nd; ++j) {
      CObservacionAngulo o;
      if (o.Iniciar(*direcciones->ObtenerElemento(i), *direcciones->ObtenerElemento(j), *puntos)) {
        angulos->Anadir(o);
      }
    }
  }
  desniveles->Vaciar();
  for (int i = 0; i < n; ++i) {
    CObservacionDesnivel o;
    if (o.Iniciar(lecturas.ConsultarElementoExistente(i), *puntos)) desniveles->Anadir(o);
  }
  return 1;
}

int CAjusteEstacion::Calcular(const CVectorBloques<RegLectura>& lecturas) {
  const int p = incognitas->ObtenerNumElementos();
  resultado = 1;
  if (modo == MODO_AJUSTE_PLANIMETRICO || modo == MODO_AJUSTE_COMPLETO) {
    int m = 0;
    if (usarDistancias) m += distancias->ObtenerNumElementos();
    if (usarAngulos) m += direcciones->ObtenerNumElementos() + angulos->ObtenerNumElementos();
    const int conOrientacion = usarAngulos && direcciones->ObtenerNumElementos() > 0 ? 1 : 0;
    delete ajustePlanimetrico;
    ajustePlanimetrico = new CAjusteMinimosCuadrados(2, m, p, conOrientacion);
    if (!ajustePlanimetrico->Iterar(*this, lecturas)) {
      resultado = 0;
      return resultado;
    }
  }
  if (modo == MODO_AJUSTE_ALTIMETRICO || modo == MODO_AJUSTE_COMPLETO) {
    const int m = desniveles->ObtenerNumElementos();
    if (m == 0) return resultado;
    delete ajusteAltimetrico;
    ajusteAltimetrico = new CAjusteMinimosCuadrados(1, m, p);
    if (!ajusteAltimetrico->Iterar(*this, lecturas)) resultado = 0;
  }
  return resultado;
}

// --- CAjusteMinimosCuadrados ------------------------------------------------------

CAjusteMinimosCuadrados::CAjusteMinimosCuadrados(int dim, int m, int numPuntos, int orientacion)
    : CVectorBloques<CObservacion*>(m),
      dimension(dim),
      numObservaciones(m),
      numIncognitas(dim * numPuntos + (orientacion ? 1 : 0)),
      iteracion(0),
      sigma0(0.0),
      conOrientacion(orientacion ? 1 : 0),
      primeraDireccion(0),
      numDirecciones(0) {
  A = new CMatriz(numObservaciones, numIncognitas);
  L = new CMatriz(numObservaciones, 1);
  P = new CMatriz(numObservaciones, numObservaciones);
  Q = new CMatriz(numIncognitas, numIncognitas);
  correcciones = static_cast<double*>(ReservarMemoria(numIncognitas, sizeof(double)));
  residuos = static_cast<double*>(ReservarMemoria(numObservaciones, sizeof(double)));
  diagonal = static_cast<double*>(ReservarMemoria(numIncognitas, sizeof(double)));
}

CAjusteMinimosCuadrados::~CAjusteMinimosCuadrados() {
  delete A;
  delete L;
  delete P;
  delete Q;
  LiberarMemoria(correcciones);
  LiberarMemoria(residuos);
  LiberarMemoria(diagonal);
}

void CAjusteMinimosCuadrados::AnadirDistancias(CVectorBloques<CObservacionDistancia>& lista) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) Anadir(lista.ObtenerElemento(i));
}

void CAjusteMinimosCuadrados::AnadirDirecciones(CVectorBloques<CObservacionDireccion>& lista) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) Anadir(lista.ObtenerElemento(i));
}

void CAjusteMinimosCuadrados::AnadirAngulos(CVectorBloques<CObservacionAngulo>& lista) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) Anadir(lista.ObtenerElemento(i));
}

void CAjusteMinimosCuadrados::AnadirDesniveles(CVectorBloques<CObservacionDesnivel>& lista) {
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) Anadir(lista.ObtenerElemento(i));
}

void CAjusteMinimosCuadrados::FormarSistema(const CAjusteEstacion& ajuste) {
  Vaciar();
  primeraDireccion = 0;
  numDirecciones = 0;
  if (dimension == 2) {
    if (ajuste.usarDistancias) AnadirDistancias(*ajuste.distancias);
    if (ajuste.usarAngulos) {
      primeraDireccion = ObtenerNumElementos();
      AnadirDirecciones(*ajuste.direcciones);
      numDirecciones = ObtenerNumElementos() - primeraDireccion;
      AnadirAngulos(*ajuste.angulos);
    }
  } else {
    AnadirDesniveles(*ajuste.desniveles);
  }
  // A row left over from an earlier linearisation must not stay in the system.
  A->PonerCeros();
  L->PonerCeros();
  P->PonerCeros();
  FormarMatrizDiseno(*ajuste.puntos);
  FormarDiscrepancias();
  FormarPesos();
}

int CAjusteMinimosCuadrados::NumObservacionesSistema() const {
  return std::min(ObtenerNumElementos(), numObservaciones);
}

void CAjusteMinimosCuadrados::FormarMatrizDiseno(const CVectorBloques<RegBase>& puntos) {
  EscribirDiseno(puntos, *A);
}

void CAjusteMinimosCuadrados::EscribirDiseno(const CVectorBloques<RegBase>& puntos,
                                             CMatriz& diseno) const {
  const int m = NumObservacionesSistema();
  const int numPuntos = (numIncognitas - conOrientacion) / dimension;
  for (int i = 1; i <= m; ++i) {
    const CObservacion* o = *ConsultarElementoExistente(i - 1);
    o->EscribirFilaDiseno(puntos, diseno, i, dimension);
    // The computed direction is azimuth − orientation: −1 per ten-thousandth
    // of a gon, for the directions measured at an unknown station.
    const int k = i - 1 - primeraDireccion;
    if (conOrientacion && k >= 0 && k < numDirecciones) {
      int indice = 0;
      if (BuscarBaseEnLista(o->ObtenerNombreEstacion(), &puntos, &indice) && indice < numPuntos) {
        diseno(i, numIncognitas) = -1.0;
      }
    }
  }
}

void CAjusteMinimosCuadrados::FormarDiscrepancias() {
  const int m = NumObservacionesSistema();
  for (int i = 1; i <= m; ++i)
    (*L)(i, 1) = (*ConsultarElementoExistente(i - 1))->CalcularDiscrepancia();
}

void CAjusteMinimosCuadrados::FormarPesos() {
  const int m = NumObservacionesSistema();
  for (int i = 1; i <= m; ++i) {
    const double s = (*ConsultarElementoExistente(i - 1))->ObtenerDesviacion();
    (*P)(i, i) = 1.0 / (s * s);
  }
}

int CAjusteMinimosCuadrados::Resolver() {
  if (A->NumFilas() <= A->NumColumnas()) return 0;  // no redundancy
  if (correcciones == nullptr || residuos == nullptr || diagonal == nullptr) return 0;
  // The weighted solve reports nothing; a singular normal matrix would give
  // corrections that are not numbers, or huge ones, accepted as a station.
  if (MatrizNormalSingular(Transpuesta(*A) * *P * *A)) return 0;
  g_ErroresNewmat = 0;
  sigma0 = AjustarMinimosCuadradosPonderado(*A, *L, *P, *Q, correcciones, diagonal, residuos);
  if (g_ErroresNewmat != 0) return 0;
  for (int k = 0; k < numIncognitas; ++k) {
    if (!std::isfinite(correcciones[k])) return 0;
  }
  return 1;
}

void CAjusteMinimosCuadrados::AplicarCorrecciones(CVectorBloques<RegBase>& puntos) {
  const int numPuntos = (numIncognitas - conOrientacion) / dimension;
  for (int i = 0; i < numPuntos && i < puntos.ObtenerNumElementos(); ++i) {
    RegBase* p = puntos.ObtenerElemento(i);
    if (dimension > 1) {
      p->x += correcciones[dimension * i];
      p->y += correcciones[dimension * i + 1];
      if (dimension == 3) p->z += correcciones[3 * i + 2];
    } else {
      p->z += correcciones[i];
    }
  }
}

double CAjusteMinimosCuadrados::MayorCorreccion() const {
  double mayor = 0.0;
  for (int k = 0; k < numIncognitas - conOrientacion; ++k) {
    mayor = std::max(mayor, std::abs(correcciones[k]));
  }
  return mayor;
}

double CAjusteMinimosCuadrados::ObtenerCorreccionOrientacion() const {
  return conOrientacion && correcciones != nullptr ? correcciones[numIncognitas - 1] / 10000.0
                                                   : 0.0;
}

int CAjusteMinimosCuadrados::Iterar(CAjusteEstacion& ajuste,
                                    const CVectorBloques<RegLectura>& lecturas) {
  double c = 0.0;
  iteracion = 1;
  while (true) {
    FormarSistema(ajuste);
    if (!Resolver()) return 0;
    AplicarCorrecciones(*ajuste.puntos);
    if (conOrientacion) {
      ajuste.orientacion = NormalizarAngulo(ajuste.orientacion + ObtenerCorreccionOrientacion());
    }
    c = MayorCorreccion();
    if (c < UMBRAL_CORRECCION_AJUSTE) break;
    ajuste.Linealizar(lecturas);
    ++iteracion;
    if (iteracion > MAX_RESOLUCIONES_AJUSTE) break;
  }
  if (!(c <= UMBRAL_CORRECCION_AJUSTE)) return 0;
  // Where every station of a line or a circle fits the readings equally (bases
  // all in one direction, the station on the circle through its bases seen
  // with angles alone), the iteration still comes to rest on some point of it;
  // only the geometry at that point shows it is undetermined.
  return GeometriaDeterminada(*ajuste.puntos) ? 1 : 0;
}

int CAjusteMinimosCuadrados::GeometriaDeterminada(const CVectorBloques<RegBase>& puntos) const {
  CMatriz diseno(A->NumFilas(), A->NumColumnas());
  EscribirDiseno(puntos, diseno);
  return MatrizNormalSingular(Transpuesta(diseno) * *P * diseno) ? 0 : 1;
}

double CAjusteMinimosCuadrados::SumaResiduosPonderados() const {
  double suma = 0.0;
  const int m = std::min(numObservaciones, P->NumFilas());
  for (int i = 0; i < m; ++i) {
    const double r = residuos[i] * (*P)(i + 1, i + 1);
    suma += r * r;
  }
  return suma;
}

double CAjusteMinimosCuadrados::MayorDiferenciaCoordenadas(const CAjusteEstacion& ajuste) const {
  double mayor = 0.0;
  const int n =
      std::min(ajuste.puntos->ObtenerNumElementos(), ajuste.incognitas->ObtenerNumElementos());
  for (int i = 0; i < n; ++i) {
    const RegBase* p = ajuste.puntos->ConsultarElementoExistente(i);
    const RegBase* q = ajuste.incognitas->ConsultarElementoExistente(i);
    mayor = std::max({mayor, p->x - q->x, p->y - q->y, p->z - q->z});
  }
  return mayor;
}
