// The screens and files of other parts of the program that the data tables use, reached
// through entries that those parts install at start-up (tests install their own answers).
// Until an entry is installed, each call does what its comment says: a dialog behaves as
// if the user had cancelled it, a reader reads nothing, a writer writes nothing.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"
#include "project/SimbologiaCodigos.h"

constexpr int TAM_TEXTO_VALOR = 257;  // bytes of the value entry's texts

// ---- The value entry (CDlgIntroducirValor) ----------------------------------------------
// Runs modally with the title, the label and the value (TAM_TEXTO_VALOR bytes; shown when
// not empty, and holding what the user typed after OK). 1 when it ended with OK.
// None installed: 0, the value unchanged.
using DialogoIntroducirValor = int (*)(const char* titulo, const char* etiqueta, char* valor);
void FijarDialogoIntroducirValor(DialogoIntroducirValor dialogo);
DialogoIntroducirValor ObtenerDialogoIntroducirValor();
int IntroducirValor(const char* titulo, const char* etiqueta, char* valor);

// ---- The symbol chooser (CDlgSimboloFuente) ---------------------------------------------
// Starts from the font name and the symbol (TAM_TEXTO_SIMBOLO bytes each) and leaves in
// them the last choice, whichever button closed it (the no-font entry empties the
// symbol). None installed: both unchanged.
using DialogoSimboloFuente = void (*)(char* fuente, char* simbolo);
void FijarDialogoSimboloFuente(DialogoSimboloFuente dialogo);
DialogoSimboloFuente ObtenerDialogoSimboloFuente();
void ElegirSimboloFuente(char* fuente, char* simbolo);

// ---- The point selection (CDlgSeleccionarPuntos) ----------------------------------------
// Runs over the project's points file. 1 after OK, with every point of that file in file
// order (with its stored data) in puntos and, at the same index of elegidos, 1 for a chosen
// point and 0 for the others; both lists are emptied first. None installed: 0.
using DialogoSeleccionarPuntos = int (*)(CVectorBloques<RegPunto>* puntos,
                                         CVectorBloques<int>* elegidos);
void FijarDialogoSeleccionarPuntos(DialogoSeleccionarPuntos dialogo);
DialogoSeleccionarPuntos ObtenerDialogoSeleccionarPuntos();
int SeleccionarPuntos(CVectorBloques<RegPunto>* puntos, CVectorBloques<int>* elegidos);

// ---- The reading editors (CDlgLecturaPunto, CDlgLecturaEstacion) ------------------------
// The point reading editor on a copy of the reading: 1 after OK, with the edited record
// in *lectura. None installed: 0, the record unchanged.
using EditorLecturaPunto = int (*)(RegLectura* lectura);
void FijarEditorLecturaPunto(EditorLecturaPunto editor);
EditorLecturaPunto ObtenerEditorLecturaPunto();
int EditarLecturaPunto(RegLectura* lectura);
// The station reading editor on a reading and, when haySegunda is 1, the reading of the
// other face: 1 after OK, with both edited records written back. None installed: 0.
using EditorLecturaEstacion = int (*)(RegLectura* lectura, RegLectura* segunda, int haySegunda);
void FijarEditorLecturaEstacion(EditorLecturaEstacion editor);
EditorLecturaEstacion ObtenerEditorLecturaEstacion();
int EditarLecturaEstacion(RegLectura* lectura, RegLectura* segunda, int haySegunda);

// ---- The code symbology file (RegSimbologiaCodigo, project/SimbologiaCodigos.h) ---------
// The reader appends the entries of the file to the list; 1 when the file was read.
// None installed: 0, nothing appended.
using LectorSimbologia = int (*)(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista);
// The writer replaces the file with the entries; 1 when written. None installed: 0.
using GrabadorSimbologia = int (*)(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista);
void FijarFicheroSimbologia(LectorSimbologia lector, GrabadorSimbologia grabador);
// The installed reader and writer (null when none).
void ObtenerFicheroSimbologia(LectorSimbologia* lector, GrabadorSimbologia* grabador);
int LeerSimbologia(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista);
int GrabarSimbologia(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista);
// Puts LeerFicheroSimbologia and GrabarFicheroSimbologia behind these entries.
void InstalarFicheroSimbologia();

// ---- The program's private fonts: CargarFuentesTablas (project/SimbologiaCodigos.h) -----
