// The older field-book file menu "Levantamiento": chooses, creates and deletes the
// project's field book (component LEA, extension "lea"), keeping the project in step,
// lists its station set-ups, the readings of a chosen station and its stations, and draws
// the project in a full-screen graphic view. Every change of field book clears
// g_EstacionEstablecida. A status line at the bottom names the field book and its number
// of records. A project file that cannot be read ends it at once with -2000. No screen
// opens it.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CVistaMapa;

class CDlgMenuLevantamiento : public CDlgBaseSimple {
 public:
  explicit CDlgMenuLevantamiento(CWnd* padre = nullptr);

  const char* RutaLecturas() const { return rutaLecturas; }
  bool TieneFichero() const { return tieneFichero != 0; }
  // The status line's text as it is drawn.
  const CString& TextoEstado() const { return textoEstado; }

  // The graphic view's action and pick callbacks.
  static void DibujarVista(CVistaMapa* vista, void* dato);
  static void InformarSeleccion(CVistaMapa* vista, void* dato);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 private:
  // The status text made again and the line redrawn.
  void DibujarEstado();
  void Seleccionar();
  void Nuevo();
  void Borrar();
  void Editar();
  void ListarPosicionamientos();
  void ListarLecturasPuntos();
  void ListarEstaciones();
  void DibujarLevantamiento();
  // The chosen file becomes the project's field book and the menu's; 0 when the project
  // file cannot be read or refuses it (both stay as they were).
  int ActualizarComponente(const char* elegida);

  char rutaLecturas[260] = "";
  int tieneFichero = 0;
  CString textoEstado;
};
