#include "project/BaseCodigos.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"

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

// The line of the tab-only layout: six or seven fields between tabs (runs of tabs count as
// one), the kind compared with the first letters of the kinds' names. 1 a code, 0 no code,
// -1 a kind that is neither kind's letter.
int LeerLineaCodigoTabuladores(const char* linea, const char letras[2], RegCodigo* codigo) {
  std::vector<std::string> campos = Dividir(linea, "\t", false);
  if (campos.size() < 6 || campos.size() > 7) return 0;
  *codigo = NuevoCodigo();
  if (!LeerEnteroEstricto(campos[1].c_str(), &codigo->numero) ||
      !LeerEnteroEstricto(campos[4].c_str(), &codigo->color))
    return 0;
  char tipo[TAM_LINEA_CODIGO];
  std::snprintf(tipo, sizeof tipo, "%s", campos[2].c_str());
  QuitarBlancos(tipo);
  if (tipo[0] && tipo[0] == letras[0]) {
    codigo->tipo = TIPO_CODIGO_PUNTO;
  } else if (tipo[0] && tipo[0] == letras[1]) {
    codigo->tipo = TIPO_CODIGO_LINEA;
  } else {
    return -1;
  }
  char texto[TAM_LINEA_CODIGO];
  std::snprintf(texto, sizeof texto, "%s", campos[0].c_str());
  RecortarBlancosFinales(texto);
  CopiarTexto(codigo->codigo, texto);
  std::snprintf(texto, sizeof texto, "%s", campos[3].c_str());
  QuitarBlancos(texto);
  CopiarTexto(codigo->capa, texto);
  std::snprintf(texto, sizeof texto, "%s", campos[5].c_str());
  RecortarBlancosFinales(texto);
  CopiarTexto(codigo->simbolo, texto);
  return 1;
}

// The codes of a database's lines in one of the two layouts, line by line in file order.
class LectorCodigos {
 public:
  explicit LectorCodigos(bool tabuladores) : tabuladores_(tabuladores) { LetrasTipos(letras_); }

  // The line as a reader gets it (255 characters at most, "\n" at its end when it has
  // one): 1 and the code it holds, 0 when it holds none, -1 for a kind of the tab-only
  // layout that is neither letter (after the box naming the line). `letra` (when given)
  // takes the kind's text as the line writes it: empty when the line's kind is the kind
  // of the line before it.
  int Leer(const char* leida, RegCodigo* codigo, std::string* letra = nullptr) {
    ++numeroLinea_;
    char linea[TAM_LINEA_CODIGO];
    std::snprintf(linea, sizeof linea, "%s", leida);
    linea[std::strcspn(linea, "\n")] = '\0';
    if (tabuladores_) {
      const int leido = LeerLineaCodigoTabuladores(linea, letras_, codigo);
      if (leido < 0) {
        char aviso[96];
        std::snprintf(aviso, sizeof aviso, "Tipo de código incorrecto en línea %d", numeroLinea_);
        MostrarCuadroSimple(aviso);
      }
      if (leido > 0 && letra) *letra = std::string(1, letras_[codigo->tipo]);
      return leido;
    }
    if (!linea[0]) return 0;
    if (!LeerLineaCodigo(linea, &tipoAnterior_, codigo)) return 0;
    // The kind this line gives itself; none when it takes the previous line's.
    if (letra) *letra = LetraPropia(linea) ? (codigo->tipo == TIPO_CODIGO_LINEA ? "L" : "P") : "";
    return 1;
  }

 private:
  // Whether the kind field of a blank-layout line is one of the two letters.
  static bool LetraPropia(const char* linea) {
    std::vector<std::string> campos = Dividir(linea, "\t", true);
    if (campos.size() == CAMPOS_LINEA_ESCRITA) {
      const std::string tipo = SinBlancosExtremos(campos[2]);
      return tipo == "P" || tipo == "L";
    }
    campos = Dividir(linea, " \t", false);
    return campos.size() >= 3 && (campos[2] == "P" || campos[2] == "L");
  }

  bool tabuladores_;
  char letras_[2];
  int tipoAnterior_ = TIPO_CODIGO_PUNTO;
  int numeroLinea_ = 0;
};

// Every code of the text in file order (its lines split as every record file's are): the
// blank-or-tab layout, or the tab-only layout when that gives no code. visitar(k, code,
// kind text as written) for code k. The number of codes; -1 after a wrong kind of the
// tab-only layout (the codes before it visited).
int RecorrerCodigos(const std::string& texto,
                    const std::function<bool(const RegCodigo&, const std::string&)>& visitar,
                    bool* tabuladores = nullptr) {
  for (bool tab : {false, true}) {
    LectorCodigos lector(tab);
    int leidos = 0;
    bool error = false, parar = false;
    RecorrerLineasTexto(texto, [&](const TrozoLinea& trozo) {
      if (error || parar) return;
      char linea[TAM_LINEA_REGISTRO];
      CopiarLineaLeida(linea, texto, trozo);
      RegCodigo codigo;
      std::string letra;
      const int leido = lector.Leer(linea, &codigo, &letra);
      if (leido < 0) error = true;
      if (leido <= 0) return;
      ++leidos;
      if (!visitar(codigo, letra)) parar = true;
    });
    if (tabuladores) *tabuladores = tab;
    if (error) return -1;
    if (leidos > 0) return leidos;
  }
  return 0;
}

// A code's line as the writer writes it, with the kind's text `letra`.
std::string LineaCodigo(const RegCodigo& c, const std::string& letra) {
  char linea[TAM_LINEA_FORMATEADA];
  std::snprintf(linea, sizeof linea, "%s\t%3d\t%s\t%s\t%3d\t%s\t%0.3lf\n", c.codigo, c.numero,
                letra.c_str(), c.capa, c.color, c.simbolo, 0.0);
  return linea;
}

// Writes the first n codes (in list order) back into the file: each code of the file whose
// text a code of the list has (the k-th of that text to the k-th) takes that code's line,
// the other codes of the file go, the other codes of the list are new; every other line
// stays as it stands (GrabarFilasEnFichero). 0 when the file cannot be read as codes or
// written (it is then as it was).
int EscribirBaseCodigos(int n, CVectorBloques<RegCodigo>* lista, const char* fichero,
                        const char letras[2]) {
  std::string texto;
  if (ExisteFichero(fichero) && !platform::ReadFileContents(fichero, &texto)) return 0;
  std::vector<std::string> leidos;
  bool tabuladores = false;
  const int registros = RecorrerCodigos(
      texto,
      [&](const RegCodigo& c, const std::string&) {
        leidos.push_back(c.codigo);
        return true;
      },
      &tabuladores);
  if (registros < 0) return 0;
  std::vector<char> tomado(leidos.size(), 0);
  std::vector<FilaTabla> filas;
  for (int i = 0; i < n; ++i) {
    const RegCodigo* c = lista->ObtenerElemento(i);
    int registro = FILA_NUEVA;
    for (std::size_t k = 0; k < leidos.size() && registro == FILA_NUEVA; ++k) {
      if (!tomado[k] && leidos[k] == c->codigo) {
        tomado[k] = 1;
        registro = static_cast<int>(k);
      }
    }
    // Written as it stands, symbol included: a save keeps every code's drawing.
    filas.push_back(
        {registro, LineaCodigo(*c, std::string(1, letras[c->tipo == TIPO_CODIGO_LINEA ? 1 : 0]))});
  }
  // The file's codes as their lines give them: a line whose kind is that of the line before
  // it (the save may move it) is written again with its own.
  LectorCodigos lector(tabuladores);
  return GrabarFilasEnFichero(
      fichero, registros,
      [&](char* linea, std::string* texto) {
        RegCodigo codigo;
        std::string letra;
        if (lector.Leer(linea, &codigo, &letra) <= 0) return false;
        if (texto) *texto = LineaCodigo(codigo, letra);
        return true;
      },
      filas);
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
  std::string texto;
  if (!fichero || !*fichero || !platform::FileExists(fichero) ||
      !platform::ReadFileContents(fichero, &texto))
    return 0;
  *cuenta = 0;
  bool lleno = false;
  int leidos = RecorrerCodigos(texto, [&](const RegCodigo& codigo, const std::string&) {
    lleno = lista->Anadir(codigo) < 0;
    return !lleno;
  });
  if (leidos < 0) return 0;
  leidos = lista->ObtenerNumElementos();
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
