#include "gridlib/EstadoRejilla.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "gridlib/CeldaColor.h"
#include "platform/base/registry.h"
#include "platform/base/unicode.h"

namespace {

constexpr char16_t kClaveRejilla[] = u"Software\\KORVANE\\ORVPC\\REJILLA";
// A saved width above this many pixels is no width of a column of the handheld's display.
constexpr int kAnchoMaximoGuardado = 4000;

EstadoRejilla* g_estado = nullptr;

// A whole decimal number (optional "-"), nothing else; false otherwise.
bool LeerEntero(const std::string& texto, int* valor) {
  if (texto.empty()) return false;
  std::size_t i = texto[0] == '-' ? 1 : 0;
  if (i == texto.size()) return false;
  for (std::size_t j = i; j < texto.size(); ++j) {
    if (texto[j] < '0' || texto[j] > '9') return false;
  }
  errno = 0;
  const long v = std::strtol(texto.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  *valor = static_cast<int>(v);
  return true;
}

// The non-empty fields of a text split at `separador`.
std::vector<std::string> Campos(const char* texto, char separador, bool conVacios) {
  std::vector<std::string> campos;
  if (!texto) return campos;
  std::string actual;
  for (const char* c = texto; *c; ++c) {
    if (*c == separador) {
      if (conVacios || !actual.empty()) campos.push_back(actual);
      actual.clear();
    } else {
      actual += *c;
    }
  }
  if (conVacios || !actual.empty()) campos.push_back(actual);
  return campos;
}

std::string LeerValorTexto(HKEY clave, const std::u16string& nombre) {
  DWORD tipo = 0;
  DWORD tamano = 0;
  if (RegQueryValueEx(clave, nombre.c_str(), nullptr, &tipo, nullptr, &tamano) != ERROR_SUCCESS ||
      tamano == 0) {
    return "";
  }
  std::vector<BYTE> datos(tamano + 2, 0);
  DWORD leido = tamano;
  if (RegQueryValueEx(clave, nombre.c_str(), nullptr, &tipo, datos.data(), &leido) != ERROR_SUCCESS)
    return "";
  std::u16string texto;
  for (DWORD i = 0; i + 1 < leido; i += 2) {
    const char16_t c = static_cast<char16_t>(datos[i] | (datos[i + 1] << 8));
    if (!c) break;
    texto += c;
  }
  return platform::Utf16ToUtf8(texto);
}

void EscribirValorTexto(HKEY clave, const std::u16string& nombre, const std::string& valor) {
  const std::u16string texto = platform::Utf8ToUtf16(valor);
  std::vector<BYTE> datos;
  for (char16_t c : texto) {
    datos.push_back(static_cast<BYTE>(c & 0xFF));
    datos.push_back(static_cast<BYTE>(c >> 8));
  }
  datos.push_back(0);  // the terminating null, as wide characters
  datos.push_back(0);
  RegSetValueEx(clave, nombre.c_str(), 0, REG_SZ, datos.data(), static_cast<DWORD>(datos.size()));
}

}  // namespace

EstadoRejilla& Estado() {
  if (!g_estado) g_estado = new EstadoRejilla;
  return *g_estado;
}

void ReiniciarEstado() {
  delete g_estado;
  g_estado = new EstadoRejilla;
}

void LiberarEstado() {
  delete g_estado;
  g_estado = nullptr;
}

std::string CortarTexto(const char* texto, std::size_t bytes) {
  if (!texto) return "";
  std::size_t n = std::strlen(texto);
  if (n <= bytes) return std::string(texto, n);
  n = bytes;
  while (n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80) --n;
  return std::string(texto, n);
}

GV_ITEM RegCeldaRejilla::ItemRejilla() const {
  GV_ITEM item;
  item.row = fila;
  item.col = columna;
  item.mask = mascara;
  item.nState = estado;
  item.nFormat = formato;
  item.iImage = imagen;
  item.crBkClr = colorFondo;
  item.crFgClr = colorTexto;
  item.lParam = static_cast<LPARAM>(dato);
  if (fuente) item.lfFont = *fuente;
  item.nMargin = margen;
  item.strText = texto.c_str();
  return item;
}

// ---- Column and option texts -----------------------------------------------------------
int AnadirColumnas(CVectorBloques<RegColumnaRejilla>* columnas, const char* texto) {
  const std::vector<std::string> campos = Campos(texto, ';', false);
  int anadidas = 0;
  std::size_t i = 0;
  while (i < campos.size()) {
    const std::string nombre = CortarTexto(campos[i].c_str(), MAX_TEXTO_REJILLA);
    ++i;
    int valores[7];
    int leidos = 0;
    while (leidos < 7 && i < campos.size() && LeerEntero(campos[i], &valores[leidos])) {
      ++leidos;
      ++i;
    }
    // An incomplete column is left out; the field that stopped it names the next one.
    if (leidos < 7) continue;
    columnas->Anadir(RegColumnaRejilla(nombre.c_str(), valores[0], valores[1], valores[2],
                                       valores[3], valores[4], valores[5], valores[6]));
    ++anadidas;
  }
  return anadidas;
}

std::vector<std::string> LeerOpciones(const char* texto) {
  return Campos(texto, ';', false);
}

RegColumnaRejilla* Columna(int indice) {
  return Estado().columnas.ObtenerElementoComprobado(indice);
}

// ---- The cell list ---------------------------------------------------------------------
RegCeldaRejilla CrearCelda(int fila, int columna, const char* texto, const char* fuente) {
  static const auto fuentePropia = [] {
    auto f = std::make_shared<LOGFONT>();
    *f = LOGFONT{};
    f->lfHeight = 15;
    f->lfWeight = FW_NORMAL;
    std::strcpy(f->lfFaceName, "Arial");
    return std::shared_ptr<const LOGFONT>(f);
  }();
  EstadoRejilla& e = Estado();
  RegCeldaRejilla celda;
  celda.fila = fila;
  celda.columna = columna;
  celda.texto = CortarTexto(texto ? texto : "", MAX_TEXTO_REJILLA);
  const RegColumnaRejilla columnaCelda = *Columna(columna);
  if (columnaCelda.tipoCelda == CELDA_COLOR) {
    COLORREF color = 0;
    if (ColorDeIndice(celda.texto.c_str(), &color)) {
      celda.mascara = MASCARA_FONDO;
      celda.colorFondo = color;
      return celda;
    }
    // A code colour outside the table shows its number and comes back as it was.
    celda.mascara = MASCARA_TEXTO;
    return celda;
  }
  celda.mascara = MASCARA_TEXTO;
  if (fuente && fuente[0]) {
    celda.fuente = fuentePropia;
    celda.mascara |= MASCARA_FUENTE;
  }
  if (columnaCelda.tipoValor == VALOR_IMAGEN && e.imagenSiguiente) {
    celda.mascara |= MASCARA_IMAGEN;
    e.imagenSiguiente = false;
  }
  return celda;
}

void GuardarTextoCelda(int fila, int columna, const char* texto) {
  CVectorBloques<RegCeldaRejilla>& celdas = Estado().celdas;
  const std::string nuevo = CortarTexto(texto, MAX_TEXTO_REJILLA);
  for (int i = 0; i < celdas.ObtenerNumElementos(); ++i) {
    RegCeldaRejilla* celda = celdas.ObtenerElemento(i);
    if (celda->fila == fila && celda->columna == columna) {
      celda->texto = nuevo;
      return;
    }
  }
  RegCeldaRejilla celda;
  celda.fila = fila;
  celda.columna = columna;
  celda.mascara = MASCARA_TEXTO;
  celda.texto = nuevo;
  celdas.Anadir(celda);
}

int ObtenerTextoCelda(int fila, int columna, std::string* texto) {
  CVectorBloques<RegCeldaRejilla>& celdas = Estado().celdas;
  for (int i = 0; i < celdas.ObtenerNumElementos(); ++i) {
    const RegCeldaRejilla* celda = celdas.ObtenerElemento(i);
    if (celda->fila == fila && celda->columna == columna) {
      *texto = CortarTexto(celda->texto.c_str(), MAX_TEXTO_REJILLA);
      return 1;
    }
  }
  texto->clear();
  return 0;
}

void QuitarTextoCelda(int fila, int columna) {
  CVectorBloques<RegCeldaRejilla>& celdas = Estado().celdas;
  for (int i = celdas.ObtenerNumElementos() - 1; i >= 0; --i) {
    const RegCeldaRejilla* celda = celdas.ObtenerElemento(i);
    if (celda->fila == fila && celda->columna == columna) celdas.EliminarElementos(i, 1);
  }
}

void RenumerarTrasBorrar(int fila) {
  CVectorBloques<RegCeldaRejilla>& celdas = Estado().celdas;
  // One pass that keeps the records of other rows in their order.
  int destino = 0;
  const int n = celdas.ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    RegCeldaRejilla* celda = celdas.ObtenerElemento(i);
    if (celda->fila == fila) continue;
    if (celda->fila > fila) --celda->fila;
    if (destino != i) *celdas.ObtenerElemento(destino) = *celda;
    ++destino;
  }
  celdas.FijarNumElementos(destino);
}

std::string TextoCeldaVista(int fila, int columna) {
  EstadoRejilla& e = Estado();
  if (columna < 0 || columna >= e.columnas.ObtenerNumElementos()) return "";
  if (fila == 0) return e.columnas.ObtenerElemento(columna)->nombre;
  const long long indice = static_cast<long long>(fila - 1) * e.numColumnas + columna;
  // A view whose program gave fewer cells shows empty cells.
  if (fila < 1 || indice < 0 || indice >= e.celdas.ObtenerNumElementos()) return "";
  return e.celdas.ObtenerElemento(static_cast<int>(indice))->texto;
}

// ---- The saved layout ----------------------------------------------------------------
void LeerDisenoRejilla() {
  EstadoRejilla& e = Estado();
  HKEY clave = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kClaveRejilla, 0, KEY_READ, &clave) != ERROR_SUCCESS) return;
  const std::u16string etiqueta = platform::Utf8ToUtf16(e.etiqueta);
  for (const std::string& campo : Campos(LeerValorTexto(clave, etiqueta).c_str(), ',', true)) {
    int valor = 0;
    e.disenoGuardado.push_back(LeerEntero(campo, &valor) ? valor : SIN_VALOR);
  }
  // "5,80,60," ends with a separator: the field after it is no entry.
  while (!e.disenoGuardado.empty() && e.disenoGuardado.back() == SIN_VALOR) {
    e.disenoGuardado.pop_back();
  }
  e.ficheroGuardado = LeerValorTexto(clave, etiqueta + u"_FICH");
  RegCloseKey(clave);
}

std::string ComponerDiseno(int filaFoco, const std::vector<int>& anchos) {
  std::string texto = std::to_string(filaFoco) + ",";
  for (int ancho : anchos) texto += std::to_string(ancho) + ",";
  return texto;
}

void GuardarDisenoRejilla(int filaFoco, const std::vector<int>& anchos) {
  EstadoRejilla& e = Estado();
  HKEY clave = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kClaveRejilla, 0, nullptr, REG_OPTION_NON_VOLATILE,
                     KEY_ALL_ACCESS, nullptr, &clave, nullptr) != ERROR_SUCCESS) {
    return;
  }
  const std::u16string etiqueta = platform::Utf8ToUtf16(e.etiqueta);
  EscribirValorTexto(clave, etiqueta, ComponerDiseno(filaFoco, anchos));
  EscribirValorTexto(clave, etiqueta + u"_FICH", e.nombreFichero);
  RegCloseKey(clave);
}

int AnchoGuardado(int columna) {
  const std::vector<int>& diseno = Estado().disenoGuardado;
  const std::size_t i = static_cast<std::size_t>(columna) + 1;
  if (columna < 0 || i >= diseno.size()) return SIN_VALOR;
  const int ancho = diseno[i];
  // A width that no column could have is ignored: the column is measured.
  if (ancho == SIN_VALOR || ancho < 0 || ancho > kAnchoMaximoGuardado) return SIN_VALOR;
  return ancho;
}
