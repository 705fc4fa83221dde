// The point stake-out selection screen "Replanteo de Puntos": the surveyor says which
// design points to stake out (typed coordinates, a range of the points file, the points
// of a code, a vertex picked on the map, one point by name, a base) and the screen opens
// the point stake-out measuring screen with them. It stays open while the measuring screen
// runs and after it closes; it also changes the project's points file.
//
// The stake-out menu builds it with the main window as parent after its station check,
// runs it modally and destroys it.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBaseSimple.h"
#include "platform/ui/afxwin.h"

// The "Pedir Código" choice, kept for the program run.
extern int g_PedirCodigoReplanteo;

class CVistaMapa;

class CDlgSeleccionReplanteoPuntos : public CDlgBaseSimple {
 public:
  explicit CDlgSeleccionReplanteoPuntos(CWnd* padre = nullptr);

  int Modo() const { return modo_; }
  // What the last validation handed to the measuring screen.
  int PosicionInicial() const { return inicial_; }
  int PosicionFinal() const { return final_; }
  int Paso() const { return paso_; }
  const char* CodigoElegido() const { return codigo_; }
  // Measuring screens opened so far.
  int PantallasAbiertas() const { return pantallasAbiertas_; }

  // The view set-up of the graphic pick (data: this screen).
  static void PrepararVistaSeleccionCad(CVistaMapa* vista, void* pantalla);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int CargarDatos();
  int ValidarSeleccion();
  // A name field that must hold a text: its check's warning and the focus there when empty.
  int ValidarNombre(int id, const CString& texto);
  void ElegirModo(int modo);
  void OnCoordenadas();
  void OnCad();
  void OnElegirBase();
  void OnCambiarFicheroPuntos();
  void OnElegirPunto();
  // The measuring screen with the design point given by coordinates, or from the list.
  void AbrirPorCoordenadas(int modo, const RegPunto3D& punto);
  void AbrirPorLista();

  int modo_ = -1;
  CString final_t_, inicial_t_, nombre_t_, paso_t_;
  int pedirCodigo_ = 0;
  CComboBox codigos_;
  char rutaPuntos_[256] = "";
  char codigo_[257] = "";
  int inicial_ = 0;
  int final_ = 0;
  int paso_ = 0;
  int pantallasAbiertas_ = 0;
};
