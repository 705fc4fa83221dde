#include "tools/tablas/TablaPuntos.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "platform/ui/afxwin.h"
#include "project/BaseCodigos.h"
#include "project/Proyecto.h"
#include "tools/tablas/EntradasTablas.h"

namespace {

constexpr int COL_NOMBRE = 0;
constexpr int COL_X = 1;
constexpr int COL_CODIGO = 4;
constexpr int NUM_COLUMNAS = 5;
// The option lists of the library: 2 is a list whose text can also be typed.
constexpr int ESTILO_LISTA_EDITABLE = 2;

std::size_t LargoLineaPunto(const RegPunto* punto, const char* fichero) {
  char linea[TAM_LINEA_FORMATEADA];
  FormatearPuntoEnFichero(linea, punto, fichero);
  return std::strcspn(linea, "\n");
}

// A name folded to lower case, as the name comparisons fold it.
std::string Clave(const char* nombre) {
  std::string clave = nombre;
  for (char& c : clave) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return clave;
}

// The first blank-separated word of an index line and the rest after the first blank.
void PartesLineaFoto(const std::string& linea, std::string* palabra, std::string* resto) {
  const std::size_t blanco = linea.find(' ');
  *palabra = linea.substr(0, blanco);
  *resto = blanco == std::string::npos ? std::string() : linea.substr(blanco + 1);
}

// The lines of a text with their own line ends ("\n", "\r\n"; none for a last line
// without one): {text, end}.
std::vector<std::pair<std::string, std::string>> LineasConFin(const std::string& contenido) {
  std::vector<std::pair<std::string, std::string>> lineas;
  std::size_t inicio = 0;
  while (inicio < contenido.size()) {
    std::size_t fin = contenido.find('\n', inicio);
    std::string texto, final;
    if (fin == std::string::npos) {
      texto = contenido.substr(inicio);
      inicio = contenido.size();
    } else {
      texto = contenido.substr(inicio, fin - inicio);
      final = "\n";
      inicio = fin + 1;
    }
    if (!texto.empty() && texto.back() == '\r') {
      texto.pop_back();
      final = "\r" + final;
    }
    lineas.emplace_back(texto, final);
  }
  return lineas;
}

}  // namespace

CTablaPuntos::CTablaPuntos(const char* ficheroPuntos) : CTablaRegistros(ficheroPuntos) {
  LeerListaPuntos(&registros, fichero);
  RegistrosLeidos();
  CargarListaCodigos();
  DefinirColumnas();
}

void CTablaPuntos::CargarListaCodigos() {
  char ruta[TAM_RUTA] = "";
  if (!ObtenerFicheroBaseCodigos(ruta)) return;
  CVectorBloques<RegCodigo> codigos(128);
  int cuenta = 0;
  if (LeerBaseCodigos(&cuenta, &codigos, ruta) > 0) ComponerListaCodigos(codigos);
}

void CTablaPuntos::DefinirColumnas() {
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 4, 153), 0, 0, 0, 1, 0, 1, 0));
  columnas.Anadir(RegColumnaRejilla("x", 0, 1, 3, 1, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla("y", 0, 1, 3, 1, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla("z", 0, 1, 3, 1, 0, 1, 1));
  columnas.Anadir(RegColumnaRejilla(ObtenerMensaje(0, 9, 75), 1, 0, 0, 1, 1, 1, 1));
}

void CTablaPuntos::MostrarTabla(bool modo) {
  std::optional<CWaitCursor> espera(std::in_place);
  rejilla.Cargar(this);
  rejilla.NuevaOpcionMenuTitulo(ObtenerMensaje(0, 10, 55));
  rejilla.SetEtiqueta("PUNTOS_ZQ");
  rejilla.MostrarUltimos(mostrarUltimos);
  if (!FijarEstadoTeclado(&rejilla)) return;
  rejilla.RellenarCombos(COL_CODIGO, textoOpciones, ESTILO_LISTA_EDITABLE);
  rejilla.CampoBusqueda(COL_NOMBRE);
  EnviarCampos(&rejilla, columnas);
  rejilla.HabilitarMenuCoordenadasRep(1);
  rejilla.HabilitarMenuElementosRep(1);
  const int n = registros.ObtenerNumElementos();
  rejilla.NumDeFilas(n + 1);
  rejilla.NombreFichero(titulo);
  EnviarCeldas(&rejilla, n, NUM_COLUMNAS, [this](int i, std::string* celdas) {
    const RegPunto* p = registros.ObtenerElemento(i);
    celdas[COL_NOMBRE] = p->nombre;
    const double valores[3] = {p->x, p->y, p->z};
    for (int j = 0; j < 3; ++j) celdas[COL_X + j] = TextoNumero("%0.3lf", valores[j]);
    celdas[COL_CODIGO] = p->codigo;
  });
  espera.reset();
  rejilla.MostrarGrid(modo);
  rejilla.Liberar();
}

int CTablaPuntos::Guardar() {
  if (aceptada != 1) return 1;
  // A points file in the prn or csv form takes its points in the form its reader reads.
  const auto formatear = [this](char* linea, const RegPunto* p) {
    return FormatearPuntoEnFichero(linea, p, fichero);
  };
  if (GrabarEnFichero(TIPO_FICHERO_PUNTOS, {}, formatear)) return 1;
  MostrarMensajeError(ObtenerMensaje(0, 5, 59));
  return 0;
}

void CTablaPuntos::FijarCelda(int fila, int columna, const char* texto) {
  RegPunto* p = RegistroDeFila(registros, fila);
  if (!p) return;
  switch (columna) {
    case COL_NOMBRE:
      // A name with a separator would split the point's line when the file is read again.
      if (!ValidarNombreIntroducido(texto)) {
        rejilla.ActualizarCelda(fila + 1, columna, p->nombre, "");
        return;
      }
      CopiarTextoCelda(&rejilla, fila, columna, p->nombre, sizeof p->nombre, texto);
      break;
    case COL_X:
    case COL_X + 1:
    case COL_X + 2: {
      double* valores[3] = {&p->x, &p->y, &p->z};
      *valores[columna - COL_X] = std::atof(texto);
      break;
    }
    case COL_CODIGO:
      if (!ValidarCodigoIntroducido(texto)) {
        rejilla.ActualizarCelda(fila + 1, columna, p->codigo, "");
        return;
      }
      CopiarTextoCelda(&rejilla, fila, columna, p->codigo, sizeof p->codigo, texto);
      break;
    default:
      return;
  }
  AjustarTextoALinea(&rejilla, fila, COL_CODIGO, p->codigo,
                     [this, p] { return LargoLineaPunto(p, fichero); });
}

void CTablaPuntos::AnadirFila() {
  RegPunto punto;
  std::memset(&punto, 0, sizeof punto);
  registros.Anadir(punto);
}

void CTablaPuntos::EjecutarOpcionMenuTitulo() {
  // Writes only when an earlier display of this table was accepted.
  Guardar();
  CVectorBloques<RegPunto> puntos(128);
  CVectorBloques<int> elegidos(128);
  if (SeleccionarPuntos(&puntos, &elegidos) != 1) return;
  const std::string filas = FilasElegidas(puntos, elegidos);
  if (filas.empty()) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 10));
    return;
  }
  if (MostrarPregunta(ObtenerMensaje(0, 9, 91))) rejilla.EliminarFila(filas.c_str());
}

// The selection lists the points file; the table may have inserted, deleted and renamed
// rows since. A chosen point is the row of its name (names compared without regard to
// case) that still has its coordinates, else the first row of its name not taken yet; a
// point whose name is no longer in the table is left alone.
std::string CTablaPuntos::FilasElegidas(CVectorBloques<RegPunto>& puntos,
                                        CVectorBloques<int>& elegidos) {
  std::unordered_map<std::string, std::vector<int>> filasPorNombre;
  for (int r = 0; r < registros.ObtenerNumElementos(); ++r)
    filasPorNombre[Clave(registros.ObtenerElemento(r)->nombre)].push_back(r);
  std::vector<int> filas;
  const int n = std::min(puntos.ObtenerNumElementos(), elegidos.ObtenerNumElementos());
  for (int i = 0; i < n; ++i) {
    if (!*elegidos.ObtenerElemento(i)) continue;
    const RegPunto* p = puntos.ObtenerElemento(i);
    auto encontrado = filasPorNombre.find(Clave(p->nombre));
    if (encontrado == filasPorNombre.end() || encontrado->second.empty()) continue;
    std::vector<int>& candidatas = encontrado->second;
    std::size_t elegida = 0;
    const RegPunto3D xyz{p->x, p->y, p->z};
    for (std::size_t k = 0; k < candidatas.size(); ++k) {
      const RegPunto* r = registros.ObtenerElemento(candidatas[k]);
      const RegPunto3D otro{r->x, r->y, r->z};
      if (MismasCoordenadas(&xyz, &otro)) {
        elegida = k;
        break;
      }
    }
    filas.push_back(candidatas[elegida] + 1);
    candidatas.erase(candidatas.begin() + static_cast<std::ptrdiff_t>(elegida));
  }
  std::sort(filas.begin(), filas.end());
  std::string texto;
  for (int f : filas) texto += std::to_string(f) + ",";
  return texto;
}

// ---- The photo index ----------------------------------------------------------------------

void CTablaPuntos::PartesFotos(std::string* carpeta, std::string* nombre) const {
  const std::string ruta = fichero;
  const std::size_t barra = ruta.rfind('\\');
  const std::size_t inicioNombre = barra == std::string::npos ? 0 : barra + 1;
  // The file's name up to its first "." (a "." in a folder's name is no extension).
  const std::size_t punto = ruta.find('.', inicioNombre);
  const std::string base = ruta.substr(0, punto);
  *carpeta = base + "_img";
  *nombre = base.substr(inicioNombre);
}

int CTablaPuntos::TieneFoto(const char* punto) {
  std::string carpeta, nombre;
  PartesFotos(&carpeta, &nombre);
  std::snprintf(ficheroFotos, sizeof ficheroFotos, "%s\\%s.pht", carpeta.c_str(), nombre.c_str());
  std::string contenido;
  if (!platform::ReadFileContents(ficheroFotos, &contenido)) return 0;
  for (const auto& [linea, final] : LineasConFin(contenido)) {
    std::string palabra, resto;
    PartesLineaFoto(linea, &palabra, &resto);
    if (TextosIguales(palabra.c_str(), punto ? punto : "")) return 1;
  }
  return 0;
}

void CTablaPuntos::ObtenerFoto(char* destino, const char* punto) {
  destino[0] = '\0';
  std::string contenido;
  if (!platform::ReadFileContents(ficheroFotos, &contenido)) return;
  for (const auto& [linea, final] : LineasConFin(contenido)) {
    std::string palabra, resto;
    PartesLineaFoto(linea, &palabra, &resto);
    if (TextosIguales(palabra.c_str(), punto ? punto : ""))
      CopiarTextoEnCampo(destino, TAM_TEXTO_FOTO, resto.c_str());
  }
}

int CTablaPuntos::RenombrarFoto(const char* punto, const char* nuevo) {
  std::string contenido;
  if (!platform::ReadFileContents(ficheroFotos, &contenido)) return 0;
  std::string copia;
  for (const auto& [linea, final] : LineasConFin(contenido)) {
    std::string palabra, resto;
    PartesLineaFoto(linea, &palabra, &resto);
    if (!TextosIguales(palabra.c_str(), punto ? punto : "")) {
      copia += linea + final;
    } else if (nuevo && nuevo[0]) {
      copia += std::string(nuevo) + " " + resto + (final.empty() ? "\n" : final);
    }
  }
  return platform::ReplaceFileContents(ficheroFotos, copia) ? 1 : 0;
}

int CTablaPuntos::ComprobarCarpetaFotos() {
  std::string carpeta, nombre;
  PartesFotos(&carpeta, &nombre);
  hayCarpetaFotos = platform::FolderExists(carpeta.c_str()) ? 1 : 0;
  return hayCarpetaFotos;
}
