// The 27 entries of the grid library (Celdex.so), looked up by name by the program.
// Each runs with the library's bitmaps found first; each call-back into the program's
// table runs with the program's again.
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/Rutas.h"
#include "gridlib/CeldaColor.h"
#include "gridlib/DlgRejilla.h"
#include "gridlib/EstadoRejilla.h"
#include "gridlib/LlamadasTabla.h"
#include "gridlib/framework/TecladoCeldex.h"
#include "platform/base/modules.h"

#define CELDEX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Bitmap 104: the images of image cells, 16 pixels wide, white transparent.
constexpr UINT BMP_IMAGENES = 104;
constexpr int ANCHO_IMAGEN = 16;

bool Activo(unsigned char valor) {
  return valor != 0;
}

// What a display leaves behind goes: the state, the catalogues read from the table's
// folder, the keyboard's shift and picture, the names of the colours.
void Reiniciar() {
  ReiniciarEstado();
  for (int f = 0; f < NUM_FICHEROS_MENSAJES; ++f) LiberarFicheroMensajes(f);
  ReiniciarTecladoCeldex();
  OlvidarNombresColores();
}

// The last load freed: whatever is left goes, even when the module stays in memory.
void AlLiberarModulo() {
  Reiniciar();
  LiberarEstado();
}

// The hook is registered for the module's life; at its unload (while the platform is still
// there) what is left goes too.
struct VidaModulo {
  VidaModulo() { platform::RegisterModuleUnloadHook(&AlLiberarModulo); }
  ~VidaModulo() {
    platform::UnregisterModuleUnloadHook(&AlLiberarModulo);
    AlLiberarModulo();
  }
} g_vidaModulo;

}  // namespace

CELDEX_EXPORT void Iniciar(CTablaRejilla* tabla) {
  llamadas::CRecursosModulo modulo;
  Reiniciar();
  EstadoRejilla& e = Estado();
  e.tabla = tabla;
  e.edicionPendiente = false;
  e.opciones.textoOpcionMenuTitulo.clear();
  if (tabla) {
    e.carpetaMensajes = CortarTexto(tabla->carpetaMensajes, TAM_TITULO_TABLA - 1);
    std::snprintf(g_CarpetaMensajes, sizeof g_CarpetaMensajes, "%s", e.carpetaMensajes.c_str());
  }
}

CELDEX_EXPORT void SetEtiqueta(const char* etiqueta) {
  EstadoRejilla& e = Estado();
  e.etiqueta = CortarTexto(etiqueta, MAX_TEXTO_REJILLA);
  e.disenoGuardado.clear();
  e.ficheroGuardado.clear();
  LeerDisenoRejilla();
}

CELDEX_EXPORT void ActivarBoton(int mostrar, const char* titulo) {
  EstadoRejilla& e = Estado();
  e.opciones.botonAccion = mostrar != 0;
  e.opciones.textoBotonAccion = CortarTexto(titulo, MAX_TEXTO_REJILLA);
}

CELDEX_EXPORT void ActivarBotonN(int mostrar) {
  Estado().opciones.botonAccion2 = mostrar != 0;
}

CELDEX_EXPORT void NuevaOpcionMenuTitulo(const char* texto) {
  if (!texto || !texto[0]) return;
  EstadoRejilla& e = Estado();
  e.opciones.opcionMenuTitulo = true;
  e.opciones.textoOpcionMenuTitulo = CortarTexto(texto, 259);
}

CELDEX_EXPORT void MostrarUltimos(unsigned char activar) {
  Estado().opciones.abrirEnUltima = Activo(activar);
}

CELDEX_EXPORT void SetEstadoTeclado(int estado) {
  Estado().estadoTeclado = estado;
}

CELDEX_EXPORT void CampoBusqueda(int columna) {
  Estado().columnaBusqueda = columna;
}

CELDEX_EXPORT void HabilitarMenuElementosRep(unsigned char activar) {
  Estado().opciones.menuNombresRepetidos = Activo(activar);
}

CELDEX_EXPORT void HabilitarMenuCoordenadasRep(unsigned char activar) {
  Estado().opciones.menuCoordenadasRepetidas = Activo(activar);
}

CELDEX_EXPORT void DeshabilitarBInsertar(unsigned char activar) {
  Estado().opciones.ocultarInsertar = Activo(activar);
}

CELDEX_EXPORT void DeshabilitarBEliminar(unsigned char activar) {
  Estado().opciones.ocultarEliminar = Activo(activar);
}

CELDEX_EXPORT void DeshabilitarBDeshacer(unsigned char activar) {
  Estado().opciones.ocultarDeshacer = Activo(activar);
}

CELDEX_EXPORT void DeshabilitarBBuscar(unsigned char activar) {
  Estado().opciones.ocultarBuscar = Activo(activar);
}

CELDEX_EXPORT void HabilitarDlbClick(unsigned char activar) {
  Estado().opciones.dobleToque = Activo(activar);
}

CELDEX_EXPORT void DeshabilitarEdicionMultiple(unsigned char activar) {
  Estado().opciones.edicionSimple = Activo(activar);
}

CELDEX_EXPORT void RellenarCombos(int columna, char* opciones, int estilo) {
  // Without Iniciar the library knows no catalogue folder (and will show no window).
  if (!opciones || !Estado().tabla) return;
  llamadas::CRecursosModulo modulo;
  RegListaOpciones lista;
  lista.columna = columna;
  lista.estilo = estilo;
  lista.opciones = LeerOpciones(opciones);
  // The empty choice of a list of fixed choices, added to the library's own copy.
  if (estilo == ESTILO_LISTA_FIJA) lista.opciones.emplace_back(ObtenerMensaje(0, 6, 144));
  lista.numOpciones = static_cast<int>(lista.opciones.size());
  Estado().listas.Anadir(lista);
}

CELDEX_EXPORT void Campos(const char* columnas) {
  AnadirColumnas(&Estado().columnas, columnas);
}

CELDEX_EXPORT int NumDeFilas(int filas) {
  EstadoRejilla& e = Estado();
  e.numFilas = filas;
  e.numColumnas = e.columnas.ObtenerNumElementos();
  return e.numColumnas;
}

CELDEX_EXPORT void NombreFichero(const char* nombre) {
  Estado().nombreFichero = CortarTexto(nombre, MAX_TEXTO_REJILLA);
}

CELDEX_EXPORT void SetImagen(unsigned char activar) {
  Estado().imagenSiguiente = Activo(activar);
}

CELDEX_EXPORT void RellenarGrid(int fila, int columna, const char* texto, const char* fuente) {
  llamadas::CRecursosModulo modulo;
  Estado().celdas.Anadir(CrearCelda(fila, columna, texto, fuente));
}

CELDEX_EXPORT void MostrarGrid(unsigned char soloVer) {
  llamadas::CRecursosModulo modulo;
  EstadoRejilla& e = Estado();
  // Without the table object there is nothing to report to: no window.
  if (!e.tabla) return;
  CImageList imagenes;
  imagenes.Create(BMP_IMAGENES, ANCHO_IMAGEN, 0, RGB(255, 255, 255));
  {
    CDlgRejilla ventana(Activo(soloVer), e.opciones, &imagenes);
    e.ventana = &ventana;
    ventana.DoModal();
    e.ventana = nullptr;
    GuardarDisenoRejilla(ventana.FilaFocoFinal(), ventana.AnchosFinales());
  }
  // The display is over: nothing of it is kept for the next one.
  Reiniciar();
}

CELDEX_EXPORT void ActualizarCelda(int fila, int columna, const char* texto, const char* fuente) {
  llamadas::CRecursosModulo modulo;
  if (CDlgRejilla* ventana = Estado().ventana)
    ventana->ActualizarCeldaVentana(fila, columna, texto ? texto : "", fuente && fuente[0]);
}

CELDEX_EXPORT void ActualizarGrid() {
  llamadas::CRecursosModulo modulo;
  if (CDlgRejilla* ventana = Estado().ventana) {
    ventana->AplicarCeldasDeLaLista();
    ventana->MarcarModificada();
  }
}

CELDEX_EXPORT void EliminarFila(const char* filas) {
  llamadas::CRecursosModulo modulo;
  if (CDlgRejilla* ventana = Estado().ventana) ventana->EliminarFilas(filas);
}

CELDEX_EXPORT int TerminarGrid() {
  llamadas::CRecursosModulo modulo;
  EstadoRejilla& e = Estado();
  const int listas = e.listas.ObtenerNumElementos();
  // The lists stay while the window does (its cells and ActualizarGrid use them); they go
  // with the rest of the display's state when the window has ended.
  if (e.ventana) e.ventana->ComprobarCierre(true);
  return listas;
}
