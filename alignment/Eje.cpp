/*
 * Searches, splits, sorts and copies an alignment held as records or as element objects, and reads
 * its design standard from settings, a text line or a binary record. The record searches are
 * linear scans by chainage that take the first match, and those that look inside an element rely
 * on the lengths being filled. Splitting chains them: it finds the element, computes the point
 * there on a temporary array of converted records, and only then edits the list. The object list
 * owns raw pointers, so copying clones the elements, sets their link back to the list and derives
 * each later chainage from the element before it.
 */
#include "alignment/Eje.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "alignment/CalculosPk.h"
#include "core/CuadrosMensaje.h"
#include "core/Registro.h"
#include "core/Textos.h"

namespace {

constexpr double TOL_PK = 0.0001;  // metres: two chainages are the same

void CopiarTexto(char* destino, int tamano, const char* origen) {
  std::snprintf(destino, tamano, "%s", origen);
}

// The next field of a standard line: blanks, tabs and line ends separate fields.
const char* SiguienteCampo(const char* p, std::string* campo) {
  static constexpr const char* kSeparadores = " \t\r\n";
  // At the end of the line the field comes out empty and the pointer stays on the NUL, so asking
  // for further fields is harmless.
  p += std::strspn(p, kSeparadores);
  const std::size_t largo = std::strcspn(p, kSeparadores);
  campo->assign(p, largo);
  return p + largo;
}

}  // namespace

// ---- RegNormaDiseno -------------------------------------------------------------------

RegNormaDiseno::RegNormaDiseno() : velocidad(0.0), valor(0), fichero{}, indice(-1) {
  LeerConfiguracion();
}

void RegNormaDiseno::LeerConfiguracion() {
  {
    // Each setting object lives only until its value is taken.
    CParametroTexto nombre(PARAM_FICHERO_NORMA);
    CopiarTexto(fichero, sizeof fichero, nombre.ObtenerTexto());
  }
  {
    RegParametroReal v(PARAM_VELOCIDAD);
    velocidad = v.ObtenerValor();
  }
  valor = 0;
}

int RegNormaDiseno::Limpiar() {
  velocidad = 0.0;
  valor = 0;
  fichero[0] = '\0';
  return 0;
}

void RegNormaDiseno::ObtenerFichero(char* texto) const {
  CopiarTexto(texto, TAM_FICHERO_NORMA, fichero);
}

int RegNormaDiseno::LeerLinea(const char* linea) {
  std::string campo;
  const char* p = SiguienteCampo(linea, &campo);
  if (campo.empty() || campo[0] != '*') return 0;
  if (campo == "*") {
    p = SiguienteCampo(p, &campo);
  } else {
    campo.erase(0, 1);
  }
  if (campo.empty()) return 0;
  CopiarTexto(fichero, sizeof fichero, campo.c_str());
  // Speed and valor must be whole finite numbers (valor a whole one that fits): a word
  // or "nan" there stores nothing.
  p = SiguienteCampo(p, &campo);
  double v;
  if (!LeerNumeroDecimal(campo.c_str(), &v)) return 0;
  // The speed is stored before the third field is checked, so a line refused for its valor still
  // leaves the new name and speed behind.
  velocidad = v;
  SiguienteCampo(p, &campo);
  double entero;
  // The magnitude is limited before the cast because converting a double that does not fit an int
  // is undefined; 12.5 fails the truncation test, 12 passes.
  if (!LeerNumeroDecimal(campo.c_str(), &entero) || entero != std::trunc(entero) ||
      std::fabs(entero) > INT32_MAX)
    return 0;
  valor = static_cast<int>(entero);
  return 1;
}

int RegNormaDiseno::LeerBinario(FILE* f) {
  char nombre[TAM_FICHERO_NORMA];
  // Reading into a local buffer keeps the old name when the file is too short; a failure further
  // on leaves the new name in place.
  if (std::fread(nombre, 1, sizeof nombre, f) != sizeof nombre) return 0;
  // The 256 bytes may hold no NUL, so the last one is forced to end the string.
  nombre[sizeof nombre - 1] = '\0';
  CopiarTexto(fichero, sizeof fichero, nombre);
  unsigned char b[8];
  if (std::fread(b, 1, 8, f) != 8) return 0;
  std::uint64_t bits = 0;
  // Starting at the last byte puts b[7] in the top bits, which decodes little-endian data whatever
  // the byte order of the machine.
  for (int k = 7; k >= 0; --k) bits = (bits << 8) | b[k];
  std::memcpy(&velocidad, &bits, sizeof velocidad);
  if (std::fread(b, 1, 4, f) != 4) return 0;
  const std::uint32_t entero =
      static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  valor = static_cast<std::int32_t>(entero);
  return 1;
}

// ---- CEje -----------------------------------------------------------------------------

CEje::CEje()
    : CVectorBloques<RegElementoEjeEdicion>(128),
      etiqueta{},
      dato(0.0),
      codigo(0),
      fichero{},
      comentario{} {}

CEje::~CEje() = default;

int CEje::ExistePk(double pk) {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    if (std::fabs(ObtenerElemento(i)->pk - pk) < TOL_PK) return 1;
  }
  return 0;
}

int CEje::IndiceElementoEnPk(double pk) {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    const RegElementoEjeEdicion* r = ObtenerElemento(i);
    // The range is half open: a record at 100 with length 50 holds 100 but not 150, which belongs
    // to the next one. A record of length 0 matches nothing.
    if (r->pk <= pk && pk < r->pk + r->longitud) return i;
  }
  return -1;
}

double CEje::RadioInicialElemento(int i) {
  if (i < 1) return 0.0;
  const RegElementoEjeEdicion* anterior = ObtenerElemento(i - 1);
  const RegElementoEjeEdicion* actual = ObtenerElemento(i);
  // With 200 before and -150 here the product is negative and the result is 0. A radius of 0 on
  // either side gives a product of 0 and falls through to the radius before.
  if (actual->tipo == TIPO_REGISTRO_CLOTOIDE && actual->radio * anterior->radio < 0.0) return 0.0;
  return anterior->radio;
}

int CEje::BuscarRegistroPorPk(const RegElementoEjeEdicion& registro) {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    if (std::fabs(ObtenerElemento(i)->pk - registro.pk) < TOL_PK) return i;
  }
  return -1;
}

// The record goes to the end whatever its chainage, so a list that must run in chainage order may
// need sorting afterwards.
int CEje::AnadirSiNuevo(const RegElementoEjeEdicion& registro) {
  if (BuscarRegistroPorPk(registro) >= 0) return 0;
  Anadir(registro);
  return 1;
}

// Only the order changes: chainages and lengths stay as they were in each record. qsort leaves the
// order of records that compare equal unspecified.
void CEje::Ordenar(int (*comparar)(const void*, const void*)) {
  RegElementoEjeEdicion* datos = ObtenerDatosContiguos();
  if (datos == nullptr) return;
  std::qsort(datos, ObtenerNumElementos(), sizeof(RegElementoEjeEdicion), comparar);
}

int CEje::CalcularPuntoEnPk(double pk, double desplazamiento, RegPunto3D* punto, double* azimut,
                            double* radio) {
  const int n = ObtenerNumElementos();
  auto* registros = static_cast<RegElementoEje*>(ReservarMemoria(n, sizeof(RegElementoEje)));
  if (registros == nullptr) return 0;
  // Every record is converted on each call, so the cost grows with the whole alignment, not just
  // with the element at pk.
  for (int i = 0; i < n; ++i) ConvertirElementoEdicionAEje(ObtenerElemento(i), &registros[i]);
  const int resultado =
      CalcularPuntoEnPkUnaVez(n, registros, pk, desplazamiento, punto, azimut, radio);
  LiberarMemoria(registros);
  return resultado;
}

int CEje::PartirEnPk(double pk) {
  if (ExistePk(pk)) return 0;
  const int d = IndiceElementoEnPk(pk);
  if (d < 0) return 0;
  // A copy, not a pointer: the second part inherits the type and, for a clothoid, the original end
  // radius, which the first part is about to lose.
  RegElementoEjeEdicion nuevo = *ObtenerElemento(d);
  // Splitting a record at 100 with length 50 at pk 120 gives 20 and 30; the sum is unchanged, so
  // the chainages that follow remain valid.
  const double primera = pk - nuevo.pk;
  const double segunda = nuevo.pk + nuevo.longitud - pk;
  RegPunto3D p;
  double azimut, radio;
  // This must come before any edit: it reads the undivided record, and a failure here leaves the
  // list untouched.
  if (!CalcularPuntoEnPk(pk, 0.0, &p, &azimut, &radio)) return 0;
  RegElementoEjeEdicion* partido = ObtenerElemento(d);
  partido->longitud = primera;
  // A clothoid record holds the radius at its end.
  if (partido->tipo == TIPO_REGISTRO_CLOTOIDE) partido->radio = radio;
  nuevo.pk = pk;
  nuevo.x = p.X;
  nuevo.y = p.Y;
  nuevo.z = p.Z;
  nuevo.azimut = azimut;
  nuevo.longitud = segunda;
  InsertarElemento(d + 1, nuevo);
  return 1;
}

// ---- Lists of values ------------------------------------------------------------------

int CompararValoresAscendente(const void* a, const void* b) {
  const double x = *static_cast<const double*>(a);
  const double y = *static_cast<const double*>(b);
  // Comparing instead of returning the difference matters, since 0.4 converted to int would become
  // 0 and count as equal.
  if (x < y) return -1;
  if (x > y) return 1;
  return 0;
}

int CompararValoresDescendente(const void* a, const void* b) {
  return CompararValoresAscendente(b, a);
}

void OrdenarListaValores(CVectorBloques<double>* lista, int descendente) {
  double* datos = lista->ObtenerDatosContiguos();
  if (datos == nullptr) return;
  std::qsort(datos, lista->ObtenerNumElementos(), sizeof(double),
             descendente ? CompararValoresDescendente : CompararValoresAscendente);
}

// ---- CEjeElementos --------------------------------------------------------------------

CEjeElementos::CEjeElementos() : CVectorBloques<CElementoEje*>(128), modificado(0), estado(0) {}

// The base starts empty instead of copying the pointers; otherwise both lists would delete the
// same elements.
CEjeElementos::CEjeElementos(const CEjeElementos& origen)
    : CVectorBloques<CElementoEje*>(128), modificado(0), estado(0) {
  Copiar(origen);
}

CEjeElementos::~CEjeElementos() {
  EliminarElementos();
}

int CEjeElementos::Anadir(CElementoEje* elemento) {
  if (elemento != nullptr) elemento->eje = this;
  return CVectorBloques<CElementoEje*>::Anadir(elemento);
}

void CEjeElementos::InsertarElemento(int i, CElementoEje* elemento) {
  // The link is set only for a position from 0 to the count, so an element offered at an invalid
  // index keeps the alignment it had.
  if (elemento != nullptr && i >= 0 && i <= ObtenerNumElementos()) elemento->eje = this;
  CVectorBloques<CElementoEje*>::InsertarElemento(i, elemento);
}

void CEjeElementos::Copiar(const CEjeElementos& origen) {
  // Nothing is deleted here, so elements still owned by this list must be destroyed before the
  // call.
  FijarNumElementos(0);
  // The list accessors are not const; reading the source changes nothing in it.
  auto& fuente = const_cast<CEjeElementos&>(origen);
  for (int i = 0; i < fuente.ObtenerNumElementos(); ++i) {
    const CElementoEje* elemento = *fuente.ObtenerElemento(i);
    CElementoEje* clon = elemento->Clonar();
    if (clon == nullptr) continue;
    clon->FijarPk(elemento->ObtenerPk());
    // A negative index means the clone was not taken into the list, so it still has to be freed
    // here.
    if (Anadir(clon) < 0) delete clon;
  }
  // Re-chaining keeps just the first chainage set above; the later ones are replaced by sums of
  // lengths, which closes any jumps the source had.
  if (ObtenerNumElementos() > 0) FijarPkInicial((*ObtenerElemento(0))->ObtenerPk());
  modificado = 0;
  estado = origen.estado;
}

int CEjeElementos::EliminarElementos() {
  const int n = ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    CElementoEje** e = ObtenerElemento(i);
    // The slot is nulled after the delete, so the destructor can run over the same list again
    // without a double delete.
    delete *e;
    *e = nullptr;
  }
  return n;
}

// With pk 100 and lengths 50 and 30, the first three elements get 100, 150 and 180.
void CEjeElementos::FijarPkInicial(double pk) {
  const int n = ObtenerNumElementos();
  if (n > 0) (*ObtenerElemento(0))->FijarPk(pk);
  for (int i = 1; i < n; ++i) {
    const CElementoEje* anterior = *ObtenerElemento(i - 1);
    (*ObtenerElemento(i))->FijarPk(anterior->ObtenerPk() + anterior->ObtenerLongitud());
  }
  modificado = 0;
}

int CEjeElementos::RecalcularPks(int i) {
  const int n = ObtenerNumElementos();
  // A negative i counts as 0, and element i keeps its own chainage as the anchor. From the last
  // element on nothing changes. Unlike FijarPkInicial, modificado is left alone.
  for (int j = (i < 0 ? 0 : i) + 1; j < n; ++j) {
    const CElementoEje* anterior = *ObtenerElemento(j - 1);
    (*ObtenerElemento(j))->FijarPk(anterior->ObtenerPk() + anterior->ObtenerLongitud());
  }
  return n;
}

// The records, comment, data, code and design standard of another alignment (the file
// name is not copied: the copy belongs to no file until it is written).
void CEje::Copiar(const CEje& origen) {
  // Without this test, copying onto itself would empty the list before its records were read.
  if (&origen == this) return;
  fichero[0] = '\0';
  std::memcpy(comentario, origen.comentario, sizeof comentario);
  FijarNumElementos(0);
  // The list's accessors are not const; reading the source changes nothing in it.
  auto& fuente = const_cast<CEje&>(origen);
  for (int i = 0; i < fuente.ObtenerNumElementos(); ++i) Anadir(*fuente.ObtenerElemento(i));
  dato = origen.dato;
  codigo = origen.codigo;
  norma = origen.norma;
}

CEje& CEje::operator=(const CEje& origen) {
  Copiar(origen);
  return *this;
}
