#include "shell/ConversionesDatos.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alignment/FicheroEje.h"
#include "alignment/PorcionesEje.h"
#include "cartography/InfoEntidad.h"
#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Ficheros.h"
#include "core/GeometriaPlana.h"
#include "core/ResultadosReplanteo.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "platform/ui/afxwin.h"
#include "project/Proyecto.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "shell/ComponentesProyecto.h"

namespace {

// The chainage before the first line of a cross-section file: no section has it.
constexpr double PK_ANTERIOR_INICIAL = -100000000.0;
// Characters of a cross-section line's text after its three numbers.
constexpr int MAX_TEXTO_TRANSVERSAL = 40;
constexpr const char* PUNTO_SINGULAR = "Punto Singular";

// The same path with its extension replaced (TAM_RUTA bytes); 0 when it would not fit.
int CambiarExtension(const char* ruta, const char* extension, char* destino) {
  std::string texto(ruta);
  const size_t punto = texto.find_last_of('.');
  const size_t separador = texto.find_last_of('\\');
  if (punto != std::string::npos && (separador == std::string::npos || punto > separador))
    texto.erase(punto);
  texto += '.';
  texto += extension;
  if (texto.size() + 1 > static_cast<size_t>(TAM_RUTA)) return 0;
  std::memcpy(destino, texto.c_str(), texto.size() + 1);
  return 1;
}

// The code of a cross-section point's text: the part before the first comma, or "Punto
// Singular" when the part after it says so.
std::string CodigoTransversal(const char* texto) {
  const char* coma = std::strchr(texto, ',');
  if (!coma) return texto;
  std::string resto(coma + 1);
  RecortarBlancosFinales(resto.data());
  if (TextosIguales(resto.c_str(), PUNTO_SINGULAR)) return PUNTO_SINGULAR;
  return std::string(texto, coma);
}

// One line of a cross-section file: chainage, offset, elevation and the text after them
// (cut at its line end and at 40 characters; empty when there is none). 0 for a line
// without the three numbers.
int LeerLineaTransversal(const char* linea, double* pk, double* desplazamiento, double* cota,
                         char* texto) {
  int consumido = 0;
  if (std::sscanf(linea, "%lf %lf %lf%n", pk, desplazamiento, cota, &consumido) != 3) return 0;
  const char* resto = linea + consumido;
  while (*resto == ' ' || *resto == '\t') ++resto;
  int n = 0;
  while (resto[n] && resto[n] != '\n' && resto[n] != '\r' && n < MAX_TEXTO_TRANSVERSAL) ++n;
  std::memcpy(texto, resto, n);
  texto[n] = '\0';
  return 1;
}

int ConfirmarSobrescritura(const char* ruta) {
  if (!ExisteFichero(ruta)) return 1;
  char pregunta[TAM_BUFFER_MENSAJE + TAM_RUTA];
  std::snprintf(pregunta, sizeof pregunta, "%s: %s", ObtenerMensaje(0, 10, 89), ruta);
  return MostrarPregunta(pregunta) == 1;
}

}  // namespace

int RevisarPksEje() {
  char eje[TAM_RUTA];
  if (ObtenerComponenteProyecto(eje, COMPONENTE_EJE, g_RutaProyecto) != 1) return 0;
  CVectorBloques<RegElementoEje> registros(128);
  {
    CWaitCursor espera;
    if (!LeerRegistrosEjeEnVector(&registros, eje)) {
      MostrarMensajeError(ObtenerMensaje(1, 5, 52));
      return 0;
    }
  }
  const int n = registros.ObtenerNumElementos();
  for (int i = 0; i + 1 < n; ++i)
    registros.ObtenerElemento(i)->longitud =
        registros.ObtenerElemento(i + 1)->pk - registros.ObtenerElemento(i)->pk;
  std::vector<double> pks(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) pks[static_cast<std::size_t>(i)] = registros.ObtenerElemento(i)->pk;
  DividirArcosGrandes(&registros);
  if (registros.ObtenerNumElementos() == n) return 1;
  // The records read keep their order and their chainage; the second halves of the arcs
  // split come right after them. Only the records changed change in the file: a comment or
  // a line that is no record stays where it stands.
  std::vector<FilaTabla> filas;
  int leido = 0;
  for (int i = 0; i < registros.ObtenerNumElementos(); ++i) {
    const RegElementoEje* e = registros.ObtenerElemento(i);
    const bool propio = leido < n && e->pk == pks[static_cast<std::size_t>(leido)];
    char linea[TAM_LINEA_FORMATEADA];
    FormatearLineaElementoEje(linea, e);
    filas.push_back({propio ? leido++ : FILA_NUEVA, linea});
  }
  char copia[TAM_RUTA];
  if (!CambiarExtension(eje, "tmp", copia) || !CopiarFicheroTexto(eje, copia) ||
      !GrabarFilasEnFichero(eje, n, RegistroDeLineaDeTipo(eje, TIPO_FICHERO_EJE), filas)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 98));
    return 0;
  }
  return 1;
}

int EscribirPolilineaComoEje(const char* ruta, const RegInfoEntidad* seleccion) {
  const int n = seleccion ? seleccion->puntos.ObtenerNumElementos() : 0;
  if (n < 2) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 97));
    return 0;
  }
  if (!ConfirmarSobrescritura(ruta)) return 0;
  std::string texto;
  double pk = 0, azimut = 0;
  char linea[256];
  for (int i = 0; i < n; ++i) {
    const RegPuntoInfoEntidad& p = *seleccion->puntos.ConsultarElementoExistente(i);
    const RegPunto3D actual{p.x, p.y, p.z};
    if (i > 0) {
      const RegPuntoInfoEntidad& a = *seleccion->puntos.ConsultarElementoExistente(i - 1);
      pk += std::hypot(p.x - a.x, p.y - a.y);
    }
    // The last vertex keeps the azimuth of the straight that ends there.
    if (i + 1 < n) {
      const RegPuntoInfoEntidad& s = *seleccion->puntos.ConsultarElementoExistente(i + 1);
      azimut = CalcularAzimut(actual, RegPunto3D{s.x, s.y, s.z});
    }
    std::snprintf(linea, sizeof linea, "%0.3lf\t%0.3lf\t%0.3lf\t%0.4lf\t%0.3lf\t%0.3lf\n", pk, p.x,
                  p.y, azimut, 0.0, 0.0);
    texto += linea;
  }
  if (!platform::ReplaceFileContents(ruta, texto)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 98));
    return 0;
  }
  return 1;
}

int EscribirLongitudinalDesdeTransversales(const char* origen, const char* destino) {
  FILE* entrada = AbrirFicheroLecturaObligatorio(origen);
  if (!entrada) return 0;
  std::string salida;
  char linea[1024], texto[MAX_TEXTO_TRANSVERSAL + 1], formada[512];
  double pkAnterior = PK_ANTERIOR_INICIAL, despAnterior = 0, cotaAnterior = 0;
  while (std::fgets(linea, sizeof linea, entrada)) {
    if (linea[0] == '*') continue;
    double pk, desp, cota;
    // Each line's text is its own: a line without one has no code, never the last one's.
    if (!LeerLineaTransversal(linea, &pk, &desp, &cota, texto)) continue;
    if (desp == 0) {
      std::snprintf(formada, sizeof formada, "%8.3lf %8.3lf %s\n", pk, cota,
                    CodigoTransversal(texto).c_str());
      salida += formada;
    } else if (pk == pkAnterior && despAnterior < 0 && desp > 0) {
      std::snprintf(formada, sizeof formada, "%8.3lf %8.3lf\n", pk,
                    Interpolar(despAnterior, desp, cotaAnterior, cota, 0));
      salida += formada;
    }
    pkAnterior = pk;
    despAnterior = desp;
    cotaAnterior = cota;
  }
  std::fclose(entrada);
  if (!platform::ReplaceFileContents(destino, salida)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 19));
    return 0;
  }
  return 1;
}

int ConvertirTransversalesALongitudinal(char* rutaLongitudinal) {
  char nombre[TAM_RUTA], destino[TAM_RUTA], origen[TAM_RUTA];
  if (!SeleccionarFichero(nombre, destino, "", "lon", 0, TituloComponente(COMPONENTE_LONGITUDINAL),
                          0, ""))
    return 0;
  if (!SeleccionarFichero(nombre, origen, "", "tra", 1, TituloComponente(COMPONENTE_TRANSVERSALES),
                          0, ""))
    return 0;
  if (!ConfirmarSobrescritura(destino)) return 0;
  if (!EscribirLongitudinalDesdeTransversales(origen, destino)) return 0;
  int fijado = 0;
  FijarComponente(COMPONENTE_LONGITUDINAL, destino, &fijado);
  if (!fijado) return 0;
  if (rutaLongitudinal) CopiarTextoAcotado(rutaLongitudinal, TAM_RUTA, destino);
  return 1;
}

int ExportarResultadosAPuntos() {
  char resultados[TAM_RUTA];
  if (ObtenerComponenteProyecto(resultados, COMPONENTE_RESULTADOS, g_RutaProyecto) != 1) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 16));
    return 0;
  }
  char nombre[TAM_RUTA], destino[TAM_RUTA];
  if (!SeleccionarFichero(nombre, destino, "", "pun", 0, "Puntos", 0, "")) return 0;
  // An existing points file, the project's own too, is replaced only on the user's word.
  if (!ConfirmarSobrescritura(destino)) return 0;
  CVectorBloques<RegResultado> lista(64);
  {
    CWaitCursor espera;
    char corto[TAM_BUFFER_MENSAJE], largo[TAM_BUFFER_MENSAJE];
    if (!LeerFicheroResultados(&lista, resultados, corto, largo)) {
      MostrarMensajeError(largo);
      return 0;
    }
  }
  if (lista.ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 18));
    return 0;
  }
  CVectorBloques<RegPunto> puntos(64);
  for (int i = 0; i < lista.ObtenerNumElementos(); ++i) {
    const RegResultado& r = *lista.ObtenerElemento(i);
    RegPunto punto{};
    std::snprintf(punto.nombre, sizeof punto.nombre, "%d", i + 1);
    punto.x = r.puntoMedido.X;
    punto.y = r.puntoMedido.Y;
    punto.z = r.puntoMedido.Z;
    const std::string codigo = std::string(r.nombre) + "(" + r.comentario + ")";
    CopiarTextoAcotado(punto.codigo, sizeof punto.codigo, codigo.c_str());
    puntos.Anadir(punto);
  }
  if (!GrabarListaPuntos(destino, &puntos)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 19));
    return 0;
  }
  MostrarInformacion(ObtenerMensaje(2, 9, 204));
  return 1;
}
