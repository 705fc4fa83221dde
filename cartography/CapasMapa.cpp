#include "cartography/CapasMapa.h"

#include <strings.h>

#include <new>

#include "cartography/VistaMapaBase.h"
#include "core/Textos.h"

namespace {

constexpr double kSinCandidato = 100000000.0;  // metres: the distance when nothing is found

// A stored name and a name looked for are the same layer when they agree without regard
// to case, the name looked for cut as stored names are.
bool MismoNombreCapa(const char* guardado, const char* buscado) {
  char cortado[TAM_NOMBRE_CAPA_MAPA];
  CopiarTextoAcotado(cortado, TAM_NOMBRE_CAPA_MAPA, buscado);
  return strcasecmp(guardado, cortado) == 0;
}

void BorrarEntidad(CEntidadMapa* entidad) {
  entidad->LiberarTextos();
  delete entidad;
}

}  // namespace

// ---- RegCapaMapa ------------------------------------------------------------------------

RegCapaMapa::RegCapaMapa() : RegCapaMapa("") {}

RegCapaMapa::RegCapaMapa(const char* nombre)
    : nombre_(), visible_(true), primeraPendiente_(0), entidades_(128) {
  FijarNombre(nombre);
}

RegCapaMapa::~RegCapaMapa() {
  BorrarEntidades();
}

void RegCapaMapa::FijarNombre(const char* nombre) {
  CopiarTextoAcotado(nombre_, TAM_NOMBRE_CAPA_MAPA, nombre);
}

CEntidadMapa* RegCapaMapa::ObtenerEntidad(int i) {
  if (i < 0 || i >= NumeroEntidades()) return nullptr;
  return *entidades_.ObtenerElemento(i);
}

int RegCapaMapa::AnadirEntidad(CEntidadMapa* entidad) {
  if (!entidad) return -1;
  return entidades_.Anadir(entidad);
}

void RegCapaMapa::BorrarEntidades() {
  const int n = NumeroEntidades();
  for (int i = 0; i < n; ++i) {
    CEntidadMapa** ranura = entidades_.ObtenerElemento(i);
    if (*ranura) BorrarEntidad(*ranura);
    *ranura = nullptr;
  }
  entidades_.Vaciar();
  primeraPendiente_ = 0;
}

namespace {

// Widens `total` to take in `otra`.
void UnirExtension(RegExtension& total, const RegExtension& otra) {
  if (otra.ObtenerXMin() < total.ObtenerXMin()) total.FijarXMin(otra.ObtenerXMin());
  if (otra.ObtenerYMin() < total.ObtenerYMin()) total.FijarYMin(otra.ObtenerYMin());
  if (otra.ObtenerXMax() > total.ObtenerXMax()) total.FijarXMax(otra.ObtenerXMax());
  if (otra.ObtenerYMax() > total.ObtenerYMax()) total.FijarYMax(otra.ObtenerYMax());
}

}  // namespace

int RegCapaMapa::CalcularExtension(RegExtension& extension) const {
  const int n = NumeroEntidades();
  if (n == 0) return 0;
  RegExtension total = (*entidades_.ConsultarElementoExistente(0))->ObtenerExtension();
  for (int i = 1; i < n; ++i)
    UnirExtension(total, (*entidades_.ConsultarElementoExistente(i))->ObtenerExtension());
  extension = total;
  return 1;
}

void RegCapaMapa::DibujarPendientes(CVistaMapaBase& vista) {
  const int n = NumeroEntidades();
  for (int i = primeraPendiente_; i < n; ++i) {
    (*entidades_.ObtenerElemento(i))->Dibujar(vista);
    vista.AvanzarProgreso();
  }
  primeraPendiente_ = n;
}

int RegCapaMapa::ContarEntidadesEnVista(CVistaMapaBase& vista) const {
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  int cuenta = 0;
  for (int i = 0; i < NumeroEntidades(); ++i) {
    if (ventana.Intersecta((*entidades_.ConsultarElementoExistente(i))->ObtenerExtension()))
      ++cuenta;
  }
  return cuenta;
}

void RegCapaMapa::BuscarEntidadCercana(RegInfoEntidad& info, const RegPunto3D& consulta,
                                       CVistaMapaBase& vista, double& distancia) {
  info.texto[0] = '\0';
  distancia = kSinCandidato;
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  CEntidadMapa* mejor = nullptr;
  double mejorDistancia = kSinCandidato;
  for (int i = 0; i < NumeroEntidades(); ++i) {
    CEntidadMapa* entidad = *entidades_.ObtenerElemento(i);
    if (!ventana.Intersecta(entidad->ObtenerExtension())) continue;
    RegPunto3D cercano{};
    if (entidad->PuntoMasCercano(cercano, consulta, vista) != 1) continue;
    const double d = consulta.Distancia2D(cercano);
    if (d < mejorDistancia) {
      mejor = entidad;
      mejorDistancia = d;
    }
  }
  if (!mejor) return;
  mejor->Describir(info, consulta, vista);
  distancia = mejorDistancia;
}

int RegCapaMapa::FijarTamanoTodas(int tamano) {
  for (int i = 0; i < NumeroEntidades(); ++i) ObtenerEntidad(i)->FijarTamano(tamano);
  return NumeroEntidades();
}

int RegCapaMapa::FijarGrosorTodas(int grosor) {
  for (int i = 0; i < NumeroEntidades(); ++i) ObtenerEntidad(i)->FijarGrosor(grosor);
  return NumeroEntidades();
}

int RegCapaMapa::FijarTipoSimboloTodas(int tipo) {
  for (int i = 0; i < NumeroEntidades(); ++i) ObtenerEntidad(i)->FijarTipoSimbolo(tipo);
  return NumeroEntidades();
}

int RegCapaMapa::FijarColorIndiceTodas(int indice) {
  for (int i = 0; i < NumeroEntidades(); ++i) ObtenerEntidad(i)->FijarColorIndice(indice);
  return NumeroEntidades();
}

// ---- CListaCapasMapa --------------------------------------------------------------------

CListaCapasMapa::CListaCapasMapa() : capas_(128), capaActual_(0) {}

CListaCapasMapa::~CListaCapasMapa() {
  for (int i = 0; i < NumeroCapas(); ++i) delete *capas_.ObtenerElemento(i);
}

RegCapaMapa* CListaCapasMapa::ObtenerCapa(int i) {
  if (i < 0 || i >= NumeroCapas()) return nullptr;
  return *capas_.ObtenerElemento(i);
}

const RegCapaMapa* CListaCapasMapa::ObtenerCapa(int i) const {
  if (i < 0 || i >= NumeroCapas()) return nullptr;
  return *capas_.ConsultarElementoExistente(i);
}

int CListaCapasMapa::BuscarCapa(const char* nombre) const {
  if (!nombre) nombre = "";
  for (int i = 0; i < NumeroCapas(); ++i) {
    if (MismoNombreCapa(ObtenerCapa(i)->ObtenerNombre(), nombre)) return i;
  }
  return -1;
}

void CListaCapasMapa::AnadirCapa(const char* nombre) {
  InsertarCapa(nombre, NumeroCapas());
}

void CListaCapasMapa::InsertarCapa(const char* nombre, int indice) {
  if (indice < 0 || indice > NumeroCapas()) return;
  auto* capa = new (std::nothrow) RegCapaMapa(nombre);
  if (!capa) return;
  const int antes = NumeroCapas();
  capas_.InsertarElemento(indice, capa);
  if (NumeroCapas() == antes) delete capa;  // the list could not grow
}

void CListaCapasMapa::EliminarCapa(const char* nombre) {
  EliminarCapaIndice(BuscarCapa(nombre));
}

void CListaCapasMapa::EliminarCapaIndice(int indice) {
  RegCapaMapa* capa = ObtenerCapa(indice);
  if (!capa) return;
  capas_.EliminarElementos(indice, 1);
  delete capa;
}

int CListaCapasMapa::SeleccionarCapa(const char* nombre) {
  const int i = BuscarCapa(nombre);
  if (i < 0) return -1;
  capaActual_ = i;
  return i;
}

int CListaCapasMapa::AnadirEntidad(const char* nombre, CEntidadMapa* entidad) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  if (!capa) return -1;
  return capa->AnadirEntidad(entidad);
}

void CListaCapasMapa::FijarVisible(const char* nombre, bool visible) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  if (capa) capa->FijarVisible(visible);
}

bool CListaCapasMapa::EsVisible(const char* nombre) const {
  const RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa && capa->EsVisible();
}

int CListaCapasMapa::FijarVisibleTodas(bool visible) {
  for (int i = 0; i < NumeroCapas(); ++i) ObtenerCapa(i)->FijarVisible(visible);
  return NumeroCapas();
}

int CListaCapasMapa::NumeroEntidades() const {
  int total = 0;
  for (int i = 0; i < NumeroCapas(); ++i) total += ObtenerCapa(i)->NumeroEntidades();
  return total;
}

int CListaCapasMapa::CalcularExtension(RegExtension& extension) const {
  bool hay = false;
  RegExtension total;
  for (int i = 0; i < NumeroCapas(); ++i) {
    RegExtension deCapa;
    if (!ObtenerCapa(i)->CalcularExtension(deCapa)) continue;
    if (hay) {
      UnirExtension(total, deCapa);
    } else {
      total = deCapa;
      hay = true;
    }
  }
  if (!hay) return 0;
  extension = total;
  return 1;
}

void CListaCapasMapa::DibujarPendientes(CVistaMapaBase& vista) {
  for (int i = 0; i < NumeroCapas(); ++i) ObtenerCapa(i)->DibujarPendientes(vista);
}

void CListaCapasMapa::FijarPrimeraPendienteTodas(int n) {
  for (int i = 0; i < NumeroCapas(); ++i) ObtenerCapa(i)->FijarPrimeraPendiente(n);
}

int CListaCapasMapa::TotalPendientes() const {
  int total = 0;
  for (int i = 0; i < NumeroCapas(); ++i) total += ObtenerCapa(i)->ObtenerPrimeraPendiente();
  return total;
}

int CListaCapasMapa::FijarTamanoCapa(const char* nombre, int tamano) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa ? capa->FijarTamanoTodas(tamano) : -1;
}

int CListaCapasMapa::FijarGrosorCapa(const char* nombre, int grosor) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa ? capa->FijarGrosorTodas(grosor) : -1;
}

int CListaCapasMapa::FijarTipoSimboloCapa(const char* nombre, int tipo) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa ? capa->FijarTipoSimboloTodas(tipo) : -1;
}

int CListaCapasMapa::FijarColorIndiceCapa(const char* nombre, int indice) {
  RegCapaMapa* capa = ObtenerCapa(BuscarCapa(nombre));
  return capa ? capa->FijarColorIndiceTodas(indice) : -1;
}

// ---- Remembered visibility --------------------------------------------------------------

CVectorBloques<RegVisibilidadCapa> g_VisibilidadCapasMapa(128);

namespace {

int BuscarVisibilidad(const char* nombre) {
  if (!nombre || !*nombre) return -1;
  for (int i = 0; i < g_VisibilidadCapasMapa.ObtenerNumElementos(); ++i) {
    if (MismoNombreCapa(g_VisibilidadCapasMapa.ObtenerElemento(i)->nombre, nombre)) return i;
  }
  return -1;
}

}  // namespace

void RecordarVisibilidadCapa(const char* nombre, int visible) {
  if (!nombre || !*nombre) return;
  const int i = BuscarVisibilidad(nombre);
  if (i >= 0) {
    g_VisibilidadCapasMapa.ObtenerElemento(i)->visible = visible ? 1 : 0;
    return;
  }
  RegVisibilidadCapa entrada{};
  CopiarTextoAcotado(entrada.nombre, TAM_NOMBRE_CAPA_MAPA, nombre);
  entrada.visible = visible ? 1 : 0;
  g_VisibilidadCapasMapa.Anadir(entrada);
}

void CambiarVisibilidadRecordada(const char* nombre, int visible) {
  const int i = BuscarVisibilidad(nombre);
  if (i >= 0) g_VisibilidadCapasMapa.ObtenerElemento(i)->visible = visible ? 1 : 0;
}

int EsVisibleRecordada(const char* nombre) {
  const int i = BuscarVisibilidad(nombre);
  return i >= 0 ? g_VisibilidadCapasMapa.ObtenerElemento(i)->visible : 0;
}

void EliminarVisibilidadCapa(const char* nombre) {
  const int i = BuscarVisibilidad(nombre);
  if (i >= 0) g_VisibilidadCapasMapa.EliminarElementos(i, 1);
}

int ObtenerVisibilidadRecordada(int i, char* nombre, int* visible) {
  if (i < 0 || i >= g_VisibilidadCapasMapa.ObtenerNumElementos()) return 0;
  const RegVisibilidadCapa* entrada = g_VisibilidadCapasMapa.ObtenerElemento(i);
  if (nombre) CopiarTextoAcotado(nombre, TAM_NOMBRE_CAPA_MAPA, entrada->nombre);
  if (visible) *visible = entrada->visible;
  return 1;
}

int NumeroVisibilidadesRecordadas() {
  return g_VisibilidadCapasMapa.ObtenerNumElementos();
}

void VaciarVisibilidadesCapas() {
  g_VisibilidadCapasMapa.Vaciar();
}
