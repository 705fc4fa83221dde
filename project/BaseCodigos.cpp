#include "project/BaseCodigos.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/LectorCampos.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"

char g_NombresTiposCodigo[2][TAM_TEXTO_CODIGO] = {"", ""};

namespace {

// Lines are read as the handheld read them, 255 characters at a time.
constexpr int TAM_LINEA_CODIGO = 256;
// Fields of the writer's line: code, number, kind, layer, colour, symbol, 0.000.
constexpr int CAMPOS_LINEA_ESCRITA = 7;

std::mutex g_mutexTipos;

void CopiarTexto(char* destino, const std::string& origen) {
  std::size_t largo = origen.size() < TAM_TEXTO_CODIGO - 1 ? origen.size() : TAM_TEXTO_CODIGO - 1;
  std::memcpy(destino, origen.data(), largo);
  destino[largo] = '\0';
}

// The first letters of the kinds' names. Readers take their own copy, so that a
// reader on another thread never sees the names half written.
void LetrasTipos(char letras[2]) {
  InicializarTiposCodigo();
  std::lock_guard<std::mutex> bloqueo(g_mutexTipos);
  letras[0] = g_NombresTiposCodigo[0][0];
  letras[1] = g_NombresTiposCodigo[1][0];
}

std::vector<std::string> Dividir(const char* linea, const char* separadores, bool conVacios) {
  std::vector<std::string> campos;
  std::string actual;
  bool enCampo = false;
  for (const char* c = linea;; ++c) {
    if (*c == '\0' || std::strchr(separadores, *c)) {
      if (conVacios || enCampo) campos.push_back(actual);
      actual.clear();
      enCampo = false;
      if (*c == '\0') break;
    } else {
      actual += *c;
      enCampo = true;
    }
  }
  return campos;
}

std::string SinBlancosExtremos(std::string texto) {
  std::vector<char> copia(texto.begin(), texto.end());
  copia.push_back('\0');
  RecortarBlancosFinales(copia.data());
  RecortarBlancosIniciales(copia.data());
  return copia.data();
}

// A whole integer field (blanks around it allowed).
bool LeerEnteroEstricto(const char* campo, int* valor) {
  const char* inicio = campo;
  char* fin = nullptr;
  long n = std::strtol(inicio, &fin, 10);
  if (fin == inicio) return false;
  while (*fin == ' ' || *fin == '\t') ++fin;
  if (*fin) return false;
  *valor = static_cast<int>(n);
  return true;
}

RegCodigo NuevoCodigo() {
  RegCodigo c{};
  c.auxiliar2 = -1;
  return c;
}

// The line of the blank-or-tab layout. A line in the writer's own form (seven tab
// fields) is taken field by field, so that an empty symbol or layer stays empty and a
// code with blanks stays whole; any other line is split at blanks and tabs.
bool LeerLineaCodigo(const char* linea, int* tipoAnterior, RegCodigo* codigo) {
  std::vector<std::string> campos = Dividir(linea, "\t", true);
  const bool formaEscrita = campos.size() == CAMPOS_LINEA_ESCRITA;
  if (formaEscrita) {
    for (std::string& campo : campos) campo = SinBlancosExtremos(campo);
    if (campos[0].empty()) return false;
  } else {
    campos = Dividir(linea, " \t", false);
    if (campos.size() < 6) return false;
  }
  *codigo = NuevoCodigo();
  // Number and colour are whole numbers: a header row is no code.
  if (!LeerEnteroEstricto(campos[1].c_str(), &codigo->numero) ||
      !LeerEnteroEstricto(campos[4].c_str(), &codigo->color))
    return false;
  CopiarTexto(codigo->codigo, campos[0]);
  if (campos[2] == "P") *tipoAnterior = TIPO_CODIGO_PUNTO;
  if (campos[2] == "L") *tipoAnterior = TIPO_CODIGO_LINEA;
  codigo->tipo = *tipoAnterior;
  CopiarTexto(codigo->capa, campos[3]);
  CopiarTexto(codigo->simbolo, campos[5]);
  return true;
}

int LeerDisposicionBlancos(FILE* f, CVectorBloques<RegCodigo>* lista) {
  platform::LineReader lector(f);
  char linea[TAM_LINEA_CODIGO];
  int tipo = TIPO_CODIGO_PUNTO;
  int leidos = 0;
  while (lector.ReadLine(linea, sizeof linea)) {
    linea[std::strcspn(linea, "\n")] = '\0';
    if (!linea[0]) continue;
    RegCodigo codigo;
    if (!LeerLineaCodigo(linea, &tipo, &codigo)) continue;
    if (lista->Anadir(codigo) < 0) break;
    ++leidos;
  }
  return leidos;
}

// The tab-only layout, read with the field reader. -1 after a line whose kind is neither
// kind's letter.
int LeerDisposicionTabuladores(const char* fichero, CVectorBloques<RegCodigo>* lista) {
  char letras[2];
  LetrasTipos(letras);
  CLectorCampos lector(fichero, "\t");
  int numeroLinea = 0, leidos = 0;
  while (lector.SiguienteLinea()) {
    ++numeroLinea;
    const int campos = lector.ContarCampos();
    if (campos < 6 || campos > 7) continue;
    char texto[TAM_LINEA_CODIGO], numero[TAM_LINEA_CODIGO], tipo[TAM_LINEA_CODIGO];
    char capa[TAM_LINEA_CODIGO], color[TAM_LINEA_CODIGO], simbolo[TAM_LINEA_CODIGO];
    if (!lector.LeerTexto(texto) || !lector.LeerTexto(numero) || !lector.LeerTexto(tipo) ||
        !lector.LeerTexto(capa) || !lector.LeerTexto(color) || !lector.LeerTexto(simbolo))
      continue;
    RegCodigo codigo = NuevoCodigo();
    if (!LeerEnteroEstricto(numero, &codigo.numero) || !LeerEnteroEstricto(color, &codigo.color))
      continue;
    QuitarBlancos(tipo);
    if (tipo[0] && tipo[0] == letras[0]) {
      codigo.tipo = TIPO_CODIGO_PUNTO;
    } else if (tipo[0] && tipo[0] == letras[1]) {
      codigo.tipo = TIPO_CODIGO_LINEA;
    } else {
      char aviso[96];
      std::snprintf(aviso, sizeof aviso, "Tipo de código incorrecto en línea %d", numeroLinea);
      MostrarCuadroSimple(aviso);
      lector.Cerrar();
      return -1;
    }
    RecortarBlancosFinales(texto);
    CopiarTexto(codigo.codigo, texto);
    QuitarBlancos(capa);
    CopiarTexto(codigo.capa, capa);
    RecortarBlancosFinales(simbolo);
    CopiarTexto(codigo.simbolo, simbolo);
    if (lista->Anadir(codigo) < 0) break;
    ++leidos;
  }
  lector.Cerrar();
  return leidos;
}

// Replaces the file with the first n codes; 0 when it cannot be written (it is then as it
// was).
int EscribirBaseCodigos(int n, CVectorBloques<RegCodigo>* lista, const char* fichero,
                        const char letras[2]) {
  platform::AtomicFile destino;
  FILE* f = destino.Open(fichero, "w");
  if (!f) return 0;
  char linea[TAM_LINEA_FORMATEADA];
  for (int i = 0; i < n; ++i) {
    const RegCodigo* c = lista->ObtenerElemento(i);
    // Written as it stands, symbol included: a save keeps every code's drawing.
    std::snprintf(linea, sizeof linea, "%s\t%3d\t%c\t%s\t%3d\t%s\t%0.3lf\n", c->codigo, c->numero,
                  letras[c->tipo == TIPO_CODIGO_LINEA ? 1 : 0], c->capa, c->color, c->simbolo, 0.0);
    if (!EscribirTextoRegistro(f, linea)) return 0;
  }
  return destino.Commit();
}

void OrdenarCodigos(CVectorBloques<RegCodigo>* lista, int n) {
  RegCodigo* datos = lista->ObtenerDatosContiguos();
  if (datos && n > 1) std::qsort(datos, n, sizeof(RegCodigo), CompararCodigosPorNombre);
}

}  // namespace

void InicializarTiposCodigo() {
  std::string punto = ObtenerMensaje(0, 4, 64);
  std::string linea = ObtenerMensaje(0, 6, 70);
  std::lock_guard<std::mutex> bloqueo(g_mutexTipos);
  CopiarTexto(g_NombresTiposCodigo[0], punto);
  CopiarTexto(g_NombresTiposCodigo[1], linea);
}

int LeerBaseCodigos(int* cuenta, CVectorBloques<RegCodigo>* lista, const char* fichero) {
  lista->Vaciar();
  InicializarTiposCodigo();
  FILE* f = fichero && *fichero ? platform::OpenFile(fichero, "r") : nullptr;
  if (!f) return 0;
  *cuenta = 0;
  int leidos = LeerDisposicionBlancos(f, lista);
  std::fclose(f);
  if (leidos == 0) {
    lista->Vaciar();
    leidos = LeerDisposicionTabuladores(fichero, lista);
  }
  if (leidos < 0) return 0;
  *cuenta = leidos;
  OrdenarCodigos(lista, leidos);
  return leidos;
}

int GrabarBaseCodigos(int n, CVectorBloques<RegCodigo>* lista, const char* fichero) {
  if (n < 0 || n > lista->ObtenerNumElementos() || !fichero || !*fichero) return 0;
  OrdenarCodigos(lista, n);
  char letras[2];
  LetrasTipos(letras);
  if (!EscribirBaseCodigos(n, lista, fichero, letras)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 87));
    return 0;
  }
  return 1;
}

int CompararCodigosPorNombre(const void* a, const void* b) {
  return strcasecmp(static_cast<const RegCodigo*>(a)->codigo,
                    static_cast<const RegCodigo*>(b)->codigo);
}

int ExisteCodigoEnLista(const CVectorBloques<RegCodigo>* lista, const RegCodigo* codigo) {
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i)
    if (TextosIguales(lista->ConsultarElementoExistente(i)->codigo, codigo->codigo)) return 1;
  return 0;
}

int BuscarCodigoEnLista(const CVectorBloques<RegCodigo>* lista, const char* codigo) {
  if (!codigo || !*codigo) return -1;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i)
    if (TextosIguales(lista->ConsultarElementoExistente(i)->codigo, codigo)) return i;
  return -1;
}

int AnadirCodigosABase(const CVectorBloques<RegCodigo>& nuevos, const char* fichero) {
  if (!fichero || !*fichero) return 0;
  CVectorBloques<RegCodigo> lista(128);
  int cuenta = 0;
  // A database that reads as no code is written over only when it is really empty: a
  // file this reader cannot make out is not replaced by the new codes.
  if (ExisteFichero(fichero) && !LeerBaseCodigos(&cuenta, &lista, fichero) &&
      EsFicheroTextoVacio(fichero) != 1)
    return -1;
  const int antes = lista.ObtenerNumElementos();
  for (int i = 0; i < nuevos.ObtenerNumElementos(); ++i) {
    const RegCodigo* nuevo = nuevos.ConsultarElementoExistente(i);
    if (BuscarCodigoEnLista(&lista, nuevo->codigo) < 0 && lista.Anadir(*nuevo) < 0) return 0;
  }
  if (lista.ObtenerNumElementos() == antes) return 1;
  return GrabarBaseCodigos(lista.ObtenerNumElementos(), &lista, fichero);
}

int AnadirCodigoABase(const char* codigo) {
  if (!codigo || !*codigo) return 0;
  char fichero[TAM_RUTA];
  if (!ObtenerFicheroBaseCodigos(fichero) || !ExisteFichero(fichero)) return 0;
  RegCodigo nuevo{};
  CopiarTexto(nuevo.codigo, codigo);
  CopiarTexto(nuevo.capa, codigo);
  nuevo.numero = 1;
  nuevo.tipo = TIPO_CODIGO_LINEA;
  nuevo.auxiliar1 = 1;
  CVectorBloques<RegCodigo> nuevos(1);
  nuevos.Anadir(nuevo);
  return AnadirCodigosABase(nuevos, fichero) == 1 ? 1 : 0;
}
