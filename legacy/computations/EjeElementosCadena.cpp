// The element list's older services: assignment, reset, chainages, chaining loose
// elements into one alignment, finding elements, joint marks, reversal, the element-line
// text file and the export to layout-B records.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Eje.h"
#include "alignment/Recta.h"
#include "core/LectorCampos.h"
#include "legacy/computations/Utilidades.h"
#include "platform/base/files.h"

namespace {

// The search for the nearest element end starts from this distance (metres): ends
// farther away are never chosen.
constexpr double DISTANCIA_INICIAL = 100000000.0;

// Joint marks: bits 0 and 2 belong to an element's start joint, bits 1 and 3 to its
// end joint.
constexpr int MARCAS_UNION_INICIAL = 5;
constexpr int MARCAS_UNION_FINAL = 10;

struct ExtremoCercano {
  int indice = -1;
  int esFinal = 0;
  double distancia = DISTANCIA_INICIAL;
};

// Of elements desde.. the end nearest p, the start of an element tested before its end
// and a later end taking over only when strictly nearer.
ExtremoCercano BuscarExtremoCercano(CEjeElementos* eje, int desde, const RegPunto3D& p) {
  ExtremoCercano mejor;
  for (int i = desde; i < eje->ObtenerNumElementos(); ++i) {
    const CElementoEje* e = *eje->ObtenerElemento(i);
    const double di = legado::DistanciaPlana(p, PuntoInicialDe(e));
    if (di < mejor.distancia) mejor = {i, 0, di};
    const double df = legado::DistanciaPlana(p, PuntoFinalDe(e));
    if (df < mejor.distancia) mejor = {i, 1, df};
  }
  return mejor;
}

}  // namespace

void CEjeElementos::Asignar(const CEjeElementos& origen) {
  if (&origen == this) return;
  EliminarElementos();
  Copiar(origen);
}

void CEjeElementos::Reiniciar() {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    Elemento(i)->FijarPk(0.0);
    Elemento(i)->FijarMarcas(0);
  }
  modificado = 0;
}

double CEjeElementos::ObtenerPkInicial() {
  return ObtenerNumElementos() > 0 ? Elemento(0)->ObtenerPk() : 0.0;
}

double CEjeElementos::ObtenerPkFinal() {
  double pk = ObtenerPkInicial();
  for (int i = 0; i < ObtenerNumElementos(); ++i) pk += Elemento(i)->ObtenerLongitud();
  return pk;
}

int CEjeElementos::EncadenarDesdePunto(const RegPunto3D& p, double tolerancia) {
  const ExtremoCercano primero = BuscarExtremoCercano(this, 0, p);
  if (primero.indice < 0) {
    estado = 0;
    return 0;
  }
  Intercambiar(0, primero.indice);
  if (primero.esFinal) Elemento(0)->Invertir();
  int encadenados = 1;
  for (int i = 1; i < ObtenerNumElementos(); ++i) {
    const ExtremoCercano siguiente = BuscarExtremoCercano(this, i, PuntoFinalDe(Elemento(i - 1)));
    if (siguiente.indice < 0 || !(siguiente.distancia < tolerancia)) break;
    Intercambiar(i, siguiente.indice);
    if (siguiente.esFinal) Elemento(i)->Invertir();
    ++encadenados;
  }
  estado = encadenados == ObtenerNumElementos() ? 1 : 0;
  return encadenados;
}

int CEjeElementos::EncadenarDesdeElemento(int i, double tolerancia) {
  if (i < 0 || i >= ObtenerNumElementos()) {
    ObtenerElemento(i);  // reports the index
    return 0;
  }
  const RegPunto3D inicio = PuntoInicialDe(Elemento(i));
  const RegPunto3D fin = PuntoFinalDe(Elemento(i));
  if (EncadenarDesdePunto(inicio, tolerancia) == ObtenerNumElementos()) return 1;
  return EncadenarDesdePunto(fin, tolerancia) == ObtenerNumElementos() ? 1 : 0;
}

int CEjeElementos::BuscarElementoEnPk(double pk) {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    const CElementoEje* e = Elemento(i);
    if (e->ObtenerPk() <= pk && pk < e->ObtenerPk() + e->ObtenerLongitud()) return i;
  }
  return -1;
}

int CEjeElementos::BuscarElementoEnPunto(const RegPunto3D& p, double tolerancia) {
  const int n = ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    if (legado::DistanciaPlana(p, PuntoInicialDe(Elemento(i))) < tolerancia) return i;
    if (i == n - 1 && legado::DistanciaPlana(p, PuntoFinalDe(Elemento(i))) < tolerancia) return i;
  }
  return -1;
}

int CEjeElementos::BuscarInicioLibre(RegPunto3D* p, double tolerancia) {
  const int n = ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    *p = PuntoInicialDe(Elemento(i));
    int esFinalDeOtro = 0;
    for (int j = 0; j < n && !esFinalDeOtro; ++j)
      esFinalDeOtro = j != i && legado::DistanciaPlana(*p, PuntoFinalDe(Elemento(j))) < tolerancia;
    if (!esFinalDeOtro) return 1;
  }
  return 0;
}

int CEjeElementos::FijarPkElemento(double pk, CElementoEje* elemento) {
  const int k = BuscarIndice(elemento);
  if (k < 0) return 0;
  Elemento(k)->FijarPk(pk);
  for (int i = k + 1; i < ObtenerNumElementos(); ++i)
    Elemento(i)->FijarPk(Elemento(i - 1)->ObtenerPk() + Elemento(i - 1)->ObtenerLongitud());
  for (int i = k - 1; i >= 0; --i)
    Elemento(i)->FijarPk(Elemento(i + 1)->ObtenerPk() - Elemento(i)->ObtenerLongitud());
  return 1;
}

void CEjeElementos::FijarElemento(int i) {
  if (i < 0 || i >= ObtenerNumElementos()) {
    ObtenerElemento(i);  // reports the index
    return;
  }
  Elemento(i)->FijarMarcas(MARCAS_COMPLETAS);
  if (i > 0) Elemento(i - 1)->FijarMarcas(Elemento(i - 1)->ObtenerMarcas() | MARCAS_UNION_FINAL);
  if (i + 1 < ObtenerNumElementos())
    Elemento(i + 1)->FijarMarcas(Elemento(i + 1)->ObtenerMarcas() | MARCAS_UNION_INICIAL);
}

void CEjeElementos::LiberarElemento(int i) {
  if (i < 0 || i >= ObtenerNumElementos()) {
    ObtenerElemento(i);  // reports the index
    return;
  }
  Elemento(i)->FijarMarcas(0);
  if (i > 0) Elemento(i - 1)->FijarMarcas(Elemento(i - 1)->ObtenerMarcas() & ~MARCAS_UNION_FINAL);
  if (i + 1 < ObtenerNumElementos())
    Elemento(i + 1)->FijarMarcas(Elemento(i + 1)->ObtenerMarcas() & ~MARCAS_UNION_INICIAL);
}

void CEjeElementos::Invertir() {
  // The reversed elements go into a temporary list, last first; this list then takes
  // copies of them and the temporary list destroys the former objects.
  CEjeElementos temporal;
  for (int i = ObtenerNumElementos() - 1; i >= 0; --i) {
    CElementoEje* e = Elemento(i);
    e->Invertir();
    temporal.Anadir(e);
  }
  FijarNumElementos(0);
  Asignar(temporal);
  modificado = 0;
  estado = 0;
}

int CEjeElementos::Escribir(const char* ruta) {
  platform::AtomicFile fichero;
  FILE* f = fichero.Open(ruta, "w");
  if (f == nullptr) return EOF;
  int correcto = std::fprintf(f, "%.3lf\n", ObtenerPkInicial()) > 0;
  for (int i = 0; correcto && i < ObtenerNumElementos(); ++i)
    correcto = Elemento(i)->EscribirLinea(f);
  if (!correcto || !fichero.Commit()) {
    fichero.Abort();
    return EOF;
  }
  return 0;
}

namespace {

// One element line as EscribirLinea writes it, the element starting at p. Null for a
// line this format does not hold, a field that is no finite number among them.
CElementoEje* ElementoDeLinea(CLectorCampos* lector, const RegPunto3D& p) {
  char clase[256] = {};
  double az = 0.0;
  if (!lector->LeerTexto(clase) || !lector->LeerRealFinito(&az)) return nullptr;
  double v[3] = {};
  const int valores = std::strcmp(clase, "RECTA") == 0      ? 1
                      : std::strcmp(clase, "ARCO") == 0     ? 2
                      : std::strcmp(clase, "CLOTOIDE") == 0 ? 3
                                                            : 0;
  if (valores == 0) return nullptr;
  for (int k = 0; k < valores; ++k)
    if (!lector->LeerRealFinito(&v[k])) return nullptr;
  if (valores == 3) {
    auto* c = new (std::nothrow) CClotoide();
    if (c != nullptr && !c->Definir(p, az, v[0], v[1], v[2])) {
      delete c;
      return nullptr;
    }
    return c;
  }
  if (!(v[0] > 0.0) || (valores == 2 && v[1] == 0.0)) return nullptr;
  RegElementoEjeEdicion r;
  r.Limpiar();
  r.tipo = valores == 1 ? TIPO_REGISTRO_RECTA : TIPO_REGISTRO_ARCO;
  legado::FijarPuntoDe(&r, p);
  r.azimut = az;
  r.longitud = v[0];
  r.radio = valores == 2 ? v[1] : 0.0;
  return CrearElementoEje(r, 0.0);
}

}  // namespace

int CEjeElementos::Leer(const char* ruta) {
  CLectorCampos lector(ruta, " \t");
  modificado = 0;
  double pk0 = 0.0;
  if (lector.Errores() || !lector.SiguienteLinea() || !lector.LeerRealFinito(&pk0)) return 0;
  CEjeElementos leido;
  RegPunto3D p{0.0, 0.0, 0.0};
  while (lector.SiguienteLinea()) {
    if (lector.ContarCampos() == 0) continue;
    CElementoEje* e = ElementoDeLinea(&lector, p);
    if (e == nullptr || leido.Anadir(e) < 0) {
      delete e;
      return 0;
    }
    p = PuntoFinalDe(e);
  }
  leido.FijarPkInicial(pk0);
  Asignar(leido);
  modificado = 0;
  return 1;
}

void CEjeElementos::ExportarRegistros(CVectorBloques<RegElementoEjeEdicion>* lista, double pk0) {
  lista->Vaciar();
  const int n = ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    RegElementoEjeEdicion r;
    r.Limpiar();
    Elemento(i)->ExportarRegistro(&r, 1);
    lista->Anadir(r);
  }
  if (n > 0) {
    const CElementoEje* ultimo = Elemento(n - 1);
    RegElementoEjeEdicion cierre;
    cierre.Limpiar();
    cierre.tipo = TIPO_REGISTRO_RECTA;
    cierre.azimut = ultimo->AzimutEnDistancia(ultimo->ObtenerLongitud());
    legado::FijarPuntoDe(&cierre, PuntoFinalDe(ultimo));
    lista->Anadir(cierre);
  }
  double pk = pk0;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    RegElementoEjeEdicion* r = lista->ObtenerElemento(i);
    r->pk = pk;
    pk += r->longitud;
  }
}

void CEjeElementos::ActualizarEje() {
  ExportarRegistros(&registros, ObtenerPkInicial());
}
