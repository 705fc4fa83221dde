#include "tools/tablas/EntradasTablas.h"

namespace {

// Set at start-up or by a test, read on the user-interface thread.
DialogoIntroducirValor g_dialogoValor = nullptr;
DialogoSimboloFuente g_dialogoSimbolo = nullptr;
DialogoSeleccionarPuntos g_dialogoPuntos = nullptr;
EditorLecturaPunto g_editorPunto = nullptr;
EditorLecturaEstacion g_editorEstacion = nullptr;
LectorSimbologia g_lectorSimbologia = nullptr;
GrabadorSimbologia g_grabadorSimbologia = nullptr;

}  // namespace

void FijarDialogoIntroducirValor(DialogoIntroducirValor dialogo) {
  g_dialogoValor = dialogo;
}
DialogoIntroducirValor ObtenerDialogoIntroducirValor() {
  return g_dialogoValor;
}
int IntroducirValor(const char* titulo, const char* etiqueta, char* valor) {
  return g_dialogoValor ? g_dialogoValor(titulo, etiqueta, valor) : 0;
}

void FijarDialogoSimboloFuente(DialogoSimboloFuente dialogo) {
  g_dialogoSimbolo = dialogo;
}
DialogoSimboloFuente ObtenerDialogoSimboloFuente() {
  return g_dialogoSimbolo;
}
void ElegirSimboloFuente(char* fuente, char* simbolo) {
  if (g_dialogoSimbolo) g_dialogoSimbolo(fuente, simbolo);
}

void FijarDialogoSeleccionarPuntos(DialogoSeleccionarPuntos dialogo) {
  g_dialogoPuntos = dialogo;
}
DialogoSeleccionarPuntos ObtenerDialogoSeleccionarPuntos() {
  return g_dialogoPuntos;
}
int SeleccionarPuntos(CVectorBloques<RegPunto>* puntos, CVectorBloques<int>* elegidos) {
  return g_dialogoPuntos ? g_dialogoPuntos(puntos, elegidos) : 0;
}

void FijarEditorLecturaPunto(EditorLecturaPunto editor) {
  g_editorPunto = editor;
}
EditorLecturaPunto ObtenerEditorLecturaPunto() {
  return g_editorPunto;
}
int EditarLecturaPunto(RegLectura* lectura) {
  return g_editorPunto ? g_editorPunto(lectura) : 0;
}

void FijarEditorLecturaEstacion(EditorLecturaEstacion editor) {
  g_editorEstacion = editor;
}
EditorLecturaEstacion ObtenerEditorLecturaEstacion() {
  return g_editorEstacion;
}
int EditarLecturaEstacion(RegLectura* lectura, RegLectura* segunda, int haySegunda) {
  return g_editorEstacion ? g_editorEstacion(lectura, segunda, haySegunda) : 0;
}

void FijarFicheroSimbologia(LectorSimbologia lector, GrabadorSimbologia grabador) {
  g_lectorSimbologia = lector;
  g_grabadorSimbologia = grabador;
}
void ObtenerFicheroSimbologia(LectorSimbologia* lector, GrabadorSimbologia* grabador) {
  *lector = g_lectorSimbologia;
  *grabador = g_grabadorSimbologia;
}
int LeerSimbologia(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista) {
  return g_lectorSimbologia ? g_lectorSimbologia(fichero, lista) : 0;
}
int GrabarSimbologia(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista) {
  return g_grabadorSimbologia ? g_grabadorSimbologia(fichero, lista) : 0;
}

void InstalarFicheroSimbologia() {
  FijarFicheroSimbologia(&LeerFicheroSimbologia, &GrabarFicheroSimbologia);
}
