// The component file managers: one screen per kind of project component (bases, axes,
// vertical alignments, superelevation, points, longitudinal profiles, stake-out results,
// surfaces) that decides which file of its kind the current project uses. The user picks
// an existing file, creates a new empty one or deletes one; the choice is written into the
// project file at once. A status line at the foot names the current file and its records.
//
// The state is the pair (current file, bound flag): the flag is set when the current file
// is the project's component of the screen's kind. Deleting the project's own component,
// whether it is the current file or not, clears the component and the current file.
//
// Each manager derives from this class, gives its kind (RegTipoGestor) and answers its own
// buttons (Editar and the rest). The full-screen drawing of the project's items is shared.
#pragma once

#include <string>

#include "core/CatalogoMensajes.h"
#include "instrument/DlgBaseSimple.h"

class CVistaMapa;

// How the status line reads.
enum class EstadoGestor { Registros, Longitudinal, Superficie };

// What tells the managers apart besides their buttons.
struct RegTipoGestor {
  UINT plantilla;
  int componente;                // COMPONENTE_...
  const char* extension;         // the kind's file extension, without the dot
  RegMensajeCatalogo titulo;     // the caption; index 0: the template's stays
  RegMensajeCatalogo errorCrear;   // "Nuevo Fichero" cannot create the file
  RegMensajeCatalogo errorBorrar;  // "Borrar Fichero" cannot delete it
  EstadoGestor estado = EstadoGestor::Registros;
  // A cancelled "Seleccionar" or "Nuevo Fichero" keeps the current file (bases).
  bool conservaAlCancelar = false;
  // "Borrar Fichero" asks "Seguro que desea\neliminar el fichero %s?" (longitudinal, surfaces).
  bool preguntaLarga = false;
  // The result when the project file cannot be read as the screen opens.
  int resultadoSinProyecto = IDCANCEL;
};

// The full-screen map view of the project's drawing of one item (the project drawing
// entry), with the map view's bar. A tap is described with the entities of the named
// layer (the catalogue's "all layers" name: any layer), or by `seleccion` with `dato`.
void DibujarProyectoPantallaCompleta(CWnd* padre, int elemento, const char* capa,
                                     void (*seleccion)(CVistaMapa*, void*), void* dato);

// Button ids shared by the managers' templates.
constexpr int IDC_GESTOR_SELECCIONAR = 1015;
constexpr int IDC_GESTOR_NUEVO = 1016;
constexpr int IDC_GESTOR_EDITAR = 1017;
constexpr int IDC_GESTOR_DIBUJAR = 1018;
constexpr int IDC_GESTOR_BORRAR = 1019;

class CDlgFicheroComponente : public CDlgBaseSimple {
 public:
  const char* Fichero() const { return fichero_; }
  int Vinculado() const { return vinculado_; }
  // The status line as drawn at the foot of the screen.
  const std::string& TextoEstado() const { return textoEstado_; }

 protected:
  CDlgFicheroComponente(CWnd* padre, const RegTipoGestor& tipo);

  const RegTipoGestor& Tipo() const { return tipo_; }
  void FijarFicheroActual(const char* fichero);

  // ---- What each manager gives ----
  // The button texts from the catalogue (after the base opening).
  virtual void PrepararBotones() = 0;
  // "Editar": the editor on the current file in that mode (1 an empty file, 2 records).
  virtual void AbrirEditor(int modo) { (void)modo; }
  // What a file just chosen or created does besides binding (nothing by default).
  virtual void TrasVincular() {}
  // A button of the manager's own; true when answered.
  virtual bool OnBoton(int id) { (void)id; return false; }
  // "Editar" needs the bound file; the warning without it.
  virtual RegMensajeCatalogo AvisoSinFichero() const { return {0, 4, 60}; }
  // "Seleccionar" of this manager (the points manager has its own browser).
  virtual void Seleccionar();

  // ---- Shared steps ----
  // The browser on the kind's extension: 1 with the path chosen into ruta (260 bytes).
  int ElegirFichero(char* ruta, int modo, const char* titulo = "", int filtro = 0);
  // The current file made the project's component; 1 when bound.
  int VincularFichero();
  // The status line composed again and the screen repainted.
  void DibujarEstado();
  // The full-screen map view drawing the project's item, a tap described with the layer's
  // entities (capa) or by the manager's own pick (seleccion).
  void DibujarPantallaCompleta(int elemento, const char* capa,
                               void (*seleccion)(CVistaMapa*, void*) = nullptr);
  // The project's component of the kind: 1, 0 or -1 as ObtenerComponenteProyecto.
  int ComponenteProyecto(char* ruta) const;
  // "Editar" with the bound-file check and the editor's mode from the record count.
  void Editar();
  // A record editor on the current file in that mode, run modally; the status line after.
  template <typename Editor>
  void EjecutarEditor(int modo) {
    Editor editor(this);
    editor.FijarFichero(Fichero());
    editor.FijarRegistroActual(-1);
    editor.FijarModo(modo);
    editor.DoModal();
    DibujarEstado();
  }
  // The texts of "Seleccionar", "Nuevo Fichero", "Editar" and "Borrar Fichero".
  void PonerTextosComunes();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 private:
  void NuevoFichero();
  void BorrarFichero();

  RegTipoGestor tipo_;
  char fichero_[260] = "";
  int vinculado_ = 0;
  std::string textoEstado_;
};
