#include "plugins/Txt/PuntosTexto.h"

#include <strings.h>

#include <string_view>

#include "platform/base/files.h"
#include "plugins/common/CamposImportacion.h"
#include "plugins/common/EscritoresImportacion.h"
#include "plugins/common/LectorLineas.h"
#include "plugins/common/Tokenizador.h"

namespace plugins {
namespace {

constexpr char kSeparadoresCampo[] = " ,\t\r\n";
constexpr char kFinCodigo[] = "\t\r\n";
constexpr char kFinDescripcion[] = " \t\r\n";
constexpr size_t kMaxNombre = 255;
constexpr size_t kMaxTexto = 256;

// The next field as a coordinate; false when there is none or it is no number.
bool LeerCoordenada(CTokenizador* t, double* valor) {
  std::string_view campo;
  return t->Siguiente(kSeparadoresCampo, &campo) && LeerNumeroCompleto(campo, valor);
}

// The code up to the next tab and the description after it.
void LeerCodigoYDescripcion(CTokenizador* t, bool recortarInicio, RegPuntoTexto* punto) {
  std::string_view campo;
  t->Siguiente(kFinCodigo, &campo);
  punto->codigo = CortarTexto(campo, kMaxTexto);
  const std::string_view codigo =
      recortarInicio ? RecortarBlancos(punto->codigo) : RecortarBlancosDerecha(punto->codigo);
  punto->codigo = std::string(codigo);
  t->Siguiente(kFinDescripcion, &campo);
  punto->descripcion = CortarTexto(campo, kMaxTexto);
}

// A fourth field of a prn/csv line that is Z: a number other than 0 written with a '.'.
bool EsCotaPrnCsv(std::string_view campo, double* z) {
  double valor = 0.0;
  if (!LeerNumeroCompleto(campo, &valor) || valor == 0.0) return false;
  if (campo.find('.') == std::string_view::npos) return false;
  *z = valor;
  return true;
}

// True when the line names a point whose X, Y or (by the points-file rules) Z is written
// as a number with no finite value: such a point cannot be exported, and leaving it out
// would lose it without a word.
bool CoordenadaNoFinita(const std::string& linea, bool prnCsv) {
  CTokenizador t(linea);
  std::string_view campo;
  if (!t.Siguiente(kSeparadoresCampo, &campo)) return false;
  for (int i = 0; i < (prnCsv ? 2 : 3) && t.Siguiente(kSeparadoresCampo, &campo); ++i)
    if (EsNumeroNoFinito(campo)) return true;
  return false;
}

}  // namespace

bool EsFicheroPrnCsv(const char* ruta) {
  const std::string_view texto(ruta ? ruta : "");
  const size_t punto = texto.rfind('.');
  const std::string extension(punto == std::string_view::npos ? texto : texto.substr(punto + 1));
  return strcasecmp(extension.c_str(), "prn") == 0 || strcasecmp(extension.c_str(), "csv") == 0;
}

bool LeerLineaPuntoTexto(const std::string& linea, bool prnCsv, RegPuntoTexto* punto) {
  CTokenizador t(linea);
  std::string_view nombre;
  if (!t.Siguiente(kSeparadoresCampo, &nombre)) return false;
  *punto = RegPuntoTexto{};
  punto->nombre = CortarTexto(nombre, kMaxNombre);
  if (!LeerCoordenada(&t, &punto->X) || !LeerCoordenada(&t, &punto->Y)) return false;
  if (!prnCsv) {
    if (!LeerCoordenada(&t, &punto->Z)) return false;
    LeerCodigoYDescripcion(&t, true, punto);
    return true;
  }
  std::string_view cuarto;
  if (!t.Siguiente(kSeparadoresCampo, &cuarto)) return true;
  if (!EsCotaPrnCsv(cuarto, &punto->Z)) {
    // An integer, a zero or a word: the field is the code and the rest is not read.
    punto->codigo = CortarTexto(cuarto, kMaxTexto);
    return true;
  }
  LeerCodigoYDescripcion(&t, false, punto);
  return true;
}

int LeerPuntosTexto(const char* origen, ListaPuntosTexto* lista) {
  CLectorLineas lector(origen);
  if (!lector.Abierto()) return 0;
  const bool prnCsv = EsFicheroPrnCsv(origen);
  std::string linea;
  RegPuntoTexto punto;
  bool conTexto = false;
  while (lector.Siguiente(&linea)) {
    // A NUL byte is no text: the file is not a points file, whatever its lines look like.
    if (linea.find('\0') != std::string::npos) return 0;
    if (CoordenadaNoFinita(linea, prnCsv)) return 0;
    if (linea.find_first_not_of(" \t\r\n") != std::string::npos) conTexto = true;
    if (LeerLineaPuntoTexto(linea, prnCsv, &punto) && lista->Anadir(punto) < 0) return 0;
  }
  if (lector.Error()) return 0;
  // Text without a single point is not a points file; blank lines alone are an empty one.
  return conTexto && lista->ObtenerNumElementos() == 0 ? 0 : 1;
}

int EscribirPuntosTexto(const char* destino, ListaPuntosTexto& lista, SeparadorTexto separador) {
  std::string texto;
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const RegPuntoTexto& p = *lista.ObtenerElemento(i);
    const char* nombre = p.nombre.c_str();
    const char* codigo = p.codigo.c_str();
    const char* descripcion = p.descripcion.c_str();
    switch (separador) {
      case SeparadorTexto::kComas:
        if (p.descripcion.empty())
          AnadirFormato(&texto, "%s,%0.3lf,%0.3lf,%0.3lf,%s\n", nombre, p.X, p.Y, p.Z, codigo);
        else
          AnadirFormato(&texto, "%s,%0.3lf,%0.3lf,%0.3lf,%s,%s\n", nombre, p.X, p.Y, p.Z, codigo,
                        descripcion);
        break;
      case SeparadorTexto::kTabulador:
        AnadirFormato(&texto, "%s\t%0.3lf\t%0.3lf\t%0.3lf\t%s\t%s\n", nombre, p.X, p.Y, p.Z, codigo,
                      descripcion);
        break;
      case SeparadorTexto::kEspacios:
        AnadirFormato(&texto, "%s %0.3lf %0.3lf %0.3lf %s %s\n", nombre, p.X, p.Y, p.Z, codigo,
                      descripcion);
        break;
    }
  }
  return platform::ReplaceFileContents(destino, texto);
}

int EscribirPuntosEspacios(const char* destino, ListaPuntosTexto& lista) {
  return EscribirPuntosTexto(destino, lista, SeparadorTexto::kEspacios);
}

}  // namespace plugins
