/*
 * Computes what stepping along the chainages needs without touching a screen: the sorted chainage
 * list, the plan point of a coded section vertex, the chainage and side a step leads to, and the
 * highest number that starts a point name. No state is kept between calls, so the caller passes
 * the current state in and stores the result. The two decision functions share one test for a
 * newly typed chainage and fall back on SiguientePk of the CGraficoReplanteo they receive.
 */
#include "roadstakeout/CalculosPk.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <vector>

#include "alignment/CalculosPk.h"
#include "core/AccesoFicheros.h"
#include "core/GeometriaPlana.h"
#include "project/RegistrosPuntos.h"
#include "stakeout/GraficoReplanteo.h"

void OrdenarListaReales(CVectorBloques<double>* lista) {
  const int n = lista->ObtenerNumElementos();
  std::vector<double> valores(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) valores[static_cast<std::size_t>(i)] = *lista->ObtenerElemento(i);
  std::sort(valores.begin(), valores.end());
  for (int i = 0; i < n; ++i) *lista->ObtenerElemento(i) = valores[static_cast<std::size_t>(i)];
}

int ConstruirListaPk(CListaRealesUnicos* lista, const RegDatosListaPk& d) {
  lista->FijarNumElementos(0);
  // Without alignment records the empty list counts as success, even when vertices or an interval
  // were asked for. The interval code below relies on this guard to read the first and last
  // records.
  if (d.numRegistros <= 0 || !d.registros) return 1;
  std::vector<double> valores;
  if (d.incluirElementos) {
    for (int i = 0; i < d.numRegistros; ++i) valores.push_back(d.registros[i].pk);
  }
  if (d.incluirVertices && d.rasante) {
    for (int i = 0; i < d.numRasante; ++i) valores.push_back(d.rasante[i].pk);
  }
  int ok = 1;
  if (d.intervalo > 0.0) {
    const double primero = d.registros[0].pk;
    const double ultimo = d.registros[d.numRegistros - 1].pk;
    // The steps are estimated before one is generated, so a tiny interval cannot fill the memory
    // first. With first 0, last 100, start 30 and interval 20 this gives (70 + 30) / 20 = 5, and
    // the loops then add 50, 70, 90 and 10 to the start.
    const double pasos = (std::fmax(ultimo - d.inicio, 0.0) + std::fmax(d.inicio - primero, 0.0)) /
                         d.intervalo;
    if (pasos > MAX_PK_INTERVALO) {
      ok = 0;
    } else {
      valores.push_back(d.inicio);
      for (long k = 1;; ++k) {
        const double v = d.inicio + static_cast<double>(k) * d.intervalo;
        // A step that falls on the end of the alignment is left out; that chainage enters the list
        // through the records, the vertices or the start itself.
        if (v >= ultimo) break;
        valores.push_back(v);
      }
      for (long k = 1;; ++k) {
        const double v = d.inicio - static_cast<double>(k) * d.intervalo;
        if (v <= primero) break;
        valores.push_back(v);
      }
    }
  }
  // std::unique drops only neighbouring equal values, so the sort has to come first.
  std::sort(valores.begin(), valores.end());
  valores.erase(std::unique(valores.begin(), valores.end()), valores.end());
  for (double v : valores) {
    if (lista->Anadir(v) < 0) return 0;
  }
  return ok;
}

int CalcularPuntoCodigo(RegPunto3D* punto, double* desplazamiento, CConjuntoTransversales* secc,
                        RegElementoEje* registros, int numRegistros, double pk,
                        const char* codigo, int lado) {
  int i;
  double x;
  if (secc->BuscarPuntoPorCodigo(&i, pk, codigo, lado)) {
    x = secc->vertices.ObtenerElemento(i)->desplazamiento;
  } else {
    double anterior, siguiente;
    // Only the immediate neighbour sections are tried: if either lacks the code on this side, the
    // search goes no further and the return value tells which one failed.
    if (!secc->PkAnterior(pk, &anterior)) return PUNTO_CODIGO_SIN_ANTERIOR;
    if (!secc->PkSiguiente(pk, &siguiente)) return PUNTO_CODIGO_SIN_SIGUIENTE;
    int iA, iS;
    if (!secc->BuscarPuntoPorCodigo(&iA, anterior, codigo, lado)) return PUNTO_CODIGO_FALTA_ANTERIOR;
    if (!secc->BuscarPuntoPorCodigo(&iS, siguiente, codigo, lado))
      return PUNTO_CODIGO_FALTA_SIGUIENTE;
    x = Interpolar(anterior, siguiente, secc->vertices.ObtenerElemento(iA)->desplazamiento,
                   secc->vertices.ObtenerElemento(iS)->desplazamiento, pk);
  }
  RegPunto3D p{};
  double azimut, radio;
  if (!CalcularPuntoEnPk(numRegistros, registros, pk, x, &p, &azimut, &radio))
    return PUNTO_CODIGO_FUERA_EJE;
  p.Z = 0.0;
  *punto = p;
  *desplazamiento = x;
  return PUNTO_CODIGO_OK;
}

namespace {

double ConSigno(double magnitud, int lado) { return lado == 0 ? -magnitud : magnitud; }

// A difference of up to 0.001 counts as no change, so 120.000 typed against a current 120.0004 is
// not new.
bool TecleadoNuevo(double actual, double tecleado, double primero, double ultimo) {
  return std::fabs(tecleado - actual) > 0.001 && tecleado >= primero && tecleado <= ultimo;
}

}  // namespace

RegPasoPk DecidirPasoPk(const CGraficoReplanteo& grafico, const RegPasoPk& actual,
                        double tecleado, int eleccion, int sentido, int mantenerPk,
                        double primero, double ultimo) {
  RegPasoPk r = actual;
  const double magnitud = std::fabs(actual.desplazamiento);
  if (mantenerPk) return r;
  if (TecleadoNuevo(actual.pk, tecleado, primero, ultimo)) {
    // A chainage typed but not applied yet: taken, on the side the screen shows.
    r.pk = tecleado;
    r.lado = eleccion;
  } else if (eleccion != actual.lado) {
    r.lado = eleccion;
  } else {
    r.pk = grafico.SiguientePk(actual.pk, tecleado, sentido);
    r.lado = eleccion;
  }
  // The sign is rebuilt from the side after each of the three cases: offset -3.5 on side 0 becomes
  // 3.5 when side 1 is chosen.
  r.desplazamiento = ConSigno(magnitud, r.lado);
  return r;
}

int DecidirPkTecleado(const CGraficoReplanteo& grafico, double actual, double tecleado,
                      double primero, double ultimo, double* pk) {
  if (TecleadoNuevo(actual, tecleado, primero, ultimo)) {
    *pk = tecleado;
    return 1;
  }
  // Exact equality leaves *pk unwritten, so the caller must look at the return value before using
  // it.
  if (tecleado == actual) return 0;
  *pk = grafico.SiguientePk(actual, tecleado, 1);
  return 1;
}

int ObtenerSiguienteNumeroPunto(const char* ficheroPuntos, long* numero) {
  *numero = 1;
  if (!ExisteFichero(ficheroPuntos)) return 1;
  CVectorBloques<RegPunto> lista(128);
  if (!LeerListaPuntos(&lista, ficheroPuntos)) return 0;
  long mayor = 0;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const char* s = lista.ObtenerElemento(i)->nombre;
    long v = 0;
    // Only leading digits count: "12A" gives 12 and "A12" gives 0. The limit keeps v * 10 + 9
    // within a long, and the cap of LONG_MAX - 1 leaves room to add one.
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s) {
      // A name of more digits than a long holds counts as the largest number.
      v = v > (LONG_MAX - 9) / 10 ? LONG_MAX - 1 : v * 10 + (*s - '0');
    }
    mayor = std::max(mayor, v);
  }
  *numero = mayor;
  return 1;
}
