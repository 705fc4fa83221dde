/*
 * Keeps the symbology file, whose lines hold a code, a symbol and a font, and uses it to fill the
 * two attribute fields of points and bases. The path of that file comes from the path of the code
 * database with its ending replaced. Single and list assignment both build a Simbologia, which
 * loads everything in its constructor, and must test its leida flag before searching it. The list
 * form also looks up a layer for each record. The font loader is the one piece of state shared
 * between calls.
 */
#include "project/SimbologiaCodigos.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/BaseCodigos.h"
#include "project/CodigosPunto.h"
#include "project/RegistrosFichero.h"

namespace {

// Set at start-up or by a test.
CargadorFuentes g_cargadorFuentes = nullptr;

// A piece of a line into a field, cut to the field's size.
void CopiarPieza(char (&campo)[TAM_TEXTO_SIMBOLO], const std::string& pieza) {
  CopiarTextoAcotado(campo, sizeof campo, pieza.c_str());
}

// A comma or line end inside a field would shift the fields on reading: code "A,B" comes back as
// code A with symbol B.
bool CampoEscribible(const char* campo) {
  return !std::strpbrk(campo, ",\r\n");
}

// The layer of the last code of the database equal to codigo without regard to case.
void CapaDe(const CVectorBloques<RegCodigo>& codigos, const char* codigo, char* capa) {
  capa[0] = '\0';
  // The loop runs on after a match so that a later duplicate overwrites an earlier one; without a
  // match the layer stays empty.
  for (int i = 0; i < codigos.ObtenerNumElementos(); ++i) {
    const RegCodigo* c = codigos.ConsultarElementoExistente(i);
    if (TextosIguales(c->codigo, codigo)) std::strcpy(capa, c->capa);
  }
}

// The entries of the symbology file with the code database's layers, read once for the
// assignment of a whole list.
struct Simbologia {
  CVectorBloques<RegSimbologiaCodigo> entradas{128};
  CVectorBloques<RegCodigo> codigos{128};
  char prefijo[TAM_TEXTO_CODIGO] = "";
  bool leida = false;

  Simbologia(const char* ficheroCodigos, bool conCapas) {
    CargarFuentesTablas();
    char ruta[TAM_RUTA];
    RutaSimbologia(ruta, ficheroCodigos);
    leida = LeerFicheroSimbologia(ruta, &entradas) == 1;
    if (!leida) return;
    LeerPrefijoCodigo(prefijo);
    int cuenta = 0;
    // A code database that cannot be read does not stop the assignment: symbols and fonts are
    // still given, and the layers found come out empty.
    if (conCapas && !LeerBaseCodigos(&cuenta, &codigos, ficheroCodigos)) codigos.Vaciar();
  }

  // The entry of the last code of the text that has one, or null; its code (trimmed,
  // without prefix) in codigo.
  const RegSimbologiaCodigo* Buscar(const char* texto, char* codigo) {
    // The outer loop does not stop at a match, so the last code with an entry wins, while among
    // duplicate entries for one code the first wins. With entries for PINO and CASA, a text
    // holding PINO then CASA gives the CASA entry. When nothing matches, codigo is left untouched.
    CVectorBloques<RegTextoCodigo> lista;
    SepararCodigos(texto, &lista);
    const RegSimbologiaCodigo* hallada = nullptr;
    for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
      char actual[TAM_TEXTO_CODIGO];
      std::strcpy(actual, lista.ObtenerElemento(i)->texto);
      RecortarCodigo(actual);
      QuitarPrefijoCodigo(actual, prefijo);
      // A code that was only the prefix is empty by now and must not match an entry whose own code
      // is blank.
      if (!actual[0]) continue;
      for (int j = 0; j < entradas.ObtenerNumElementos(); ++j) {
        // The entry's code is trimmed in a copy because LeerLineaSimbologia trims the symbol and
        // font but keeps the code as read.
        char clave[TAM_TEXTO_SIMBOLO];
        std::strcpy(clave, entradas.ObtenerElemento(j)->codigo);
        RecortarCodigo(clave);
        if (TextosIguales(clave, actual)) {
          hallada = entradas.ObtenerElemento(j);
          std::strcpy(codigo, actual);
          break;
        }
      }
    }
    // The pointer leads into entradas, so it is valid only as long as this object lives.
    return hallada;
  }
};

// Symbol and font, trimmed and cut to 7 characters, into two attribute fields.
void Atributos(const RegSimbologiaCodigo* entrada, char (&simbolo)[8], char (&fuente)[8]) {
  char texto[TAM_TEXTO_SIMBOLO];
  std::strcpy(texto, entrada->simbolo);
  RecortarCodigo(texto);
  CopiarTextoAcotado(simbolo, sizeof simbolo, texto);
  std::strcpy(texto, entrada->fuente);
  RecortarCodigo(texto);
  CopiarTextoAcotado(fuente, sizeof fuente, texto);
}

// Code and attributes are emptied first, so an unreadable symbology file or a text without an
// entry leaves them empty.
template <typename Reg>
void AsignarUno(Reg* registro, const char* textoCodigos, const char* ficheroCodigos, char* codigo) {
  codigo[0] = '\0';
  registro->atributo1[0] = registro->atributo2[0] = '\0';
  Simbologia simbologia(ficheroCodigos, false);
  if (!simbologia.leida) return;
  const RegSimbologiaCodigo* entrada = simbologia.Buscar(textoCodigos, codigo);
  if (entrada) Atributos(entrada, registro->atributo1, registro->atributo2);
}

// One layer is added per record, matched or not, so capas[i] belongs to record i. When the
// symbology file cannot be read, capas stays empty and the records are unchanged.
template <typename Reg>
void AsignarLista(CVectorBloques<Reg>* lista, const char* (*textoDe)(const Reg&),
                  const char* ficheroCodigos, CVectorBloques<RegTextoCodigo>* capas) {
  capas->Vaciar();
  Simbologia simbologia(ficheroCodigos, true);
  if (!simbologia.leida) return;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    Reg* registro = lista->ObtenerElemento(i);
    RegTextoCodigo capa{};
    // The record's own code text is the layer until an entry is found; CapaDe then replaces it,
    // with an empty text if the database lacks the code.
    CopiarTextoAcotado(capa.texto, sizeof capa.texto, textoDe(*registro));
    char codigo[TAM_TEXTO_CODIGO];
    const RegSimbologiaCodigo* entrada = simbologia.Buscar(textoDe(*registro), codigo);
    if (entrada) {
      Atributos(entrada, registro->atributo1, registro->atributo2);
      CapaDe(simbologia.codigos, codigo, capa.texto);
    }
    capas->Anadir(capa);
  }
}

const char* CodigoPunto(const RegPunto& p) {
  return p.codigo;
}
// A base has no code field, so its description is searched for codes.
const char* CodigoBase(const RegBase& b) {
  return b.descripcion;
}

}  // namespace

void FijarCargadorFuentes(CargadorFuentes cargador) {
  g_cargadorFuentes = cargador;
}
CargadorFuentes ObtenerCargadorFuentes() {
  return g_cargadorFuentes;
}
void CargarFuentesTablas() {
  if (g_cargadorFuentes) g_cargadorFuentes();
}

void RutaSimbologia(char* ruta, const char* ficheroCodigos) {
  std::snprintf(ruta, TAM_RUTA, "%s", ficheroCodigos);
  SustituirFinalCadena(ruta, "smb");
}

// Empty pieces are skipped and anything after the third is ignored. "PINO, 12, F1" gives "PINO", "
// 12" and " F1", the last two then trimmed; "A,,F" has only two pieces and is refused, with
// *entrada untouched.
int LeerLineaSimbologia(RegSimbologiaCodigo* entrada, const char* linea) {
  std::string piezas[3];
  int n = 0;
  const std::string texto(linea);
  size_t i = 0;
  while (n < 3 && i < texto.size()) {
    const size_t fin = texto.find_first_of(",\r\n", i);
    const size_t hasta = fin == std::string::npos ? texto.size() : fin;
    if (hasta > i) piezas[n++] = texto.substr(i, hasta - i);
    i = hasta + 1;
  }
  if (n < 3) return 0;
  *entrada = RegSimbologiaCodigo{};
  CopiarPieza(entrada->codigo, piezas[0]);
  CopiarPieza(entrada->simbolo, piezas[1]);
  RecortarCodigo(entrada->simbolo);
  CopiarPieza(entrada->fuente, piezas[2]);
  RecortarCodigo(entrada->fuente);
  return 1;
}

// The blank after each comma keeps an empty symbol or font readable: "A, , F" still has three
// pieces, where "A,,F" would have two.
std::string FormatearLineaSimbologia(const RegSimbologiaCodigo& entrada) {
  return std::string(entrada.codigo) + ", " + entrada.simbolo + ", " + entrada.fuente + "\n";
}

// Entries are appended to what the list already holds, and lines that do not parse are passed
// over. An empty file still gives 1.
int LeerFicheroSimbologia(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista) {
  std::string contenido;
  if (!fichero || !platform::ReadFileContents(fichero, &contenido)) return 0;
  size_t i = 0;
  while (i < contenido.size()) {
    size_t fin = contenido.find('\n', i);
    if (fin == std::string::npos) fin = contenido.size();
    RegSimbologiaCodigo entrada;
    if (LeerLineaSimbologia(&entrada, contenido.substr(i, fin - i).c_str())) lista->Anadir(entrada);
    i = fin + 1;
  }
  return 1;
}

int GrabarFicheroSimbologia(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista) {
  if (!fichero) return 0;
  // The entries of the file, by code: the k-th entry of a code (without regard to case) of
  // the list takes the place of the k-th of the file; every other line stays as it stands.
  auto leer = [](char* linea, std::string* texto) {
    RegSimbologiaCodigo entrada;
    if (!LeerLineaSimbologia(&entrada, linea)) return false;
    if (texto) *texto = FormatearLineaSimbologia(entrada);
    return true;
  };
  std::string texto;
  // A missing file counts as empty, but one that exists and cannot be read stops the save here,
  // before anything is written.
  if (platform::FileExists(fichero) && !platform::ReadFileContents(fichero, &texto)) return 0;
  std::vector<std::string> codigos;
  // Lines are read whole, whatever their length.
  RecorrerLineasTexto(
      texto,
      [&](const TrozoLinea& trozo) {
        RegSimbologiaCodigo entrada;
        const std::string linea = texto.substr(trozo.inicio, trozo.finTexto - trozo.inicio);
        if (LeerLineaSimbologia(&entrada, linea.c_str())) codigos.push_back(entrada.codigo);
      },
      LINEAS_ENTERAS);
  // Marks the file entries already paired, so duplicates pair in order. With file codes A, B, a
  // and list codes a, A, C, the rows get 0, 2 and FILA_NUEVA.
  std::vector<char> tomado(codigos.size(), 0);
  std::vector<FilaTabla> filas;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegSimbologiaCodigo* e = lista->ObtenerElemento(i);
    if (!CampoEscribible(e->codigo) || !CampoEscribible(e->simbolo) || !CampoEscribible(e->fuente))
      return 0;
    int registro = FILA_NUEVA;
    for (std::size_t k = 0; k < codigos.size() && registro == FILA_NUEVA; ++k) {
      if (!tomado[k] && TextosIguales(codigos[k].c_str(), e->codigo)) {
        tomado[k] = 1;
        registro = static_cast<int>(k);
      }
    }
    filas.push_back({registro, FormatearLineaSimbologia(*e)});
  }
  // The count and the row numbers hold only if leer accepts the same lines as the pass above,
  // hence the same parser and LINEAS_ENTERAS in both.
  return GrabarFilasEnFichero(fichero, static_cast<int>(codigos.size()), leer, filas,
                              LINEAS_ENTERAS, false);
}

// Gives the index of the first match, or -1; unlike Simbologia::Buscar, it neither trims the codes
// nor removes the prefix.
int BuscarSimbologia(CVectorBloques<RegSimbologiaCodigo>* lista, const char* codigo) {
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i)
    if (TextosIguales(lista->ObtenerElemento(i)->codigo, codigo)) return i;
  return -1;
}

void AsignarSimbologiaPunto(RegPunto* punto, const char* ficheroCodigos, char* codigo) {
  AsignarUno(punto, punto->codigo, ficheroCodigos, codigo);
}

void AsignarSimbologiaBase(RegBase* base, const char* ficheroCodigos, char* codigo) {
  AsignarUno(base, base->descripcion, ficheroCodigos, codigo);
}

void AsignarSimbologiaPuntos(CVectorBloques<RegPunto>* puntos, const char* ficheroCodigos,
                             CVectorBloques<RegTextoCodigo>* capas) {
  AsignarLista(puntos, &CodigoPunto, ficheroCodigos, capas);
}

void AsignarSimbologiaBases(CVectorBloques<RegBase>* bases, const char* ficheroCodigos,
                            CVectorBloques<RegTextoCodigo>* capas) {
  AsignarLista(bases, &CodigoBase, ficheroCodigos, capas);
}

// Needs only the code database, not the symbology file. The layer is empty when the database
// cannot be read or lacks the code, which is compared as given, with no prefix removed.
void ObtenerCapaCodigo(const char* ficheroCodigos, const char* codigo, char* capa) {
  capa[0] = '\0';
  CVectorBloques<RegCodigo> codigos(128);
  int cuenta = 0;
  if (LeerBaseCodigos(&cuenta, &codigos, ficheroCodigos)) CapaDe(codigos, codigo, capa);
}
