// The point stake-out measuring screen "Replanteo de Puntos": the surveyor stakes out one
// design point after another, taken from the project's points (a range, the points of a
// code, one point by name), from a vertex picked on the map, or given by coordinates. It
// is the measuring-screen base (CDlgBaseReplanteo) with the point's guidance, the name
// field and the previous / next design point.
//
// The creator builds it without parent, calls exactly one set-up operation, runs it
// modally (after EstablecerPuntoLista only when it returned 1) and destroys it.
//
// The name field acts when the surveyor ends an entry (Enter or leaving the field), never
// on each keystroke nor on a text the screen itself puts there.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"
#include "stakeout/DlgBaseReplanteo.h"

// The selection modes of the stake-out of points.
enum SeleccionReplanteo {
  SELECCION_MANUAL = 0,
  SELECCION_INTERVALO = 1,
  SELECCION_CODIGO = 2,
  SELECCION_GRAFICO = 3,
  SELECCION_INDIVIDUAL = 4,
  SELECCION_BASE = 5,
};

class CDlgReplanteoPuntos : public CDlgBaseReplanteo {
 public:
  explicit CDlgReplanteoPuntos(CWnd* padre = nullptr);

  // Design point = list element `primero` (modes 1, 2, 4). Returns 1.
  int EstablecerPuntoLista(int modo, int primero, int ultimo, int intervalo, const char* codigo,
                           int pedirCodigo);
  // Design point (x, y, z) named "Manual" (mode 0) or "CAD" (mode 3); any other mode leaves
  // it unset. Returns the screen.
  CDlgReplanteoPuntos* EstablecerPuntoCoordenadas(int modo, double x, double y, double z,
                                                  int pedirCodigo);
  // The same, the list emptied and the point named (2,9,176) (mode 0) or (2,9,177) (mode 3).
  void EstablecerPuntoCoordenadasNombre(int modo, const char* texto, double x, double y,
                                        double z, int pedirCodigo);

  // Map-bar actions: previous and next design point, the two-press graphic pick.
  void AlPulsarPuntoAnterior();
  void AlPulsarPuntoSiguiente();
  void AlPulsarSeleccionGrafica();

  int Modo() const { return modo_; }
  int IndicePunto() const { return indicePunto_; }
  const char* NombrePunto() const { return nombrePunto_; }
  const RegPunto3D& PuntoDiseno() const { return Grafico.PuntoDiseno; }
  int NumPuntosLista() const { return lista_.ObtenerNumElementos(); }

 protected:
  int InicializarControles() override;
  void AnadirBotonesMapa() override;
  void CalcularGuia() override;
  void RellenarResultado(RegResultado* resultado, const char* codigo) override;
  int PedirCodigoAlGrabar() const override { return pedirCodigo_; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;

 private:
  void Reiniciar(int pedirCodigo);
  // The typed name ended: looked up in the list.
  void OnCambioNombre();
  void RestaurarNombre();
  void IrPuntoAnterior();
  void IrPuntoSiguiente();
  void IrPunto(bool siguiente);
  // The previous (sentido -1) or next (1) position of the selection; -1 when none.
  int BuscarIndice(int desde, int sentido);
  // First point of the list with that name (no case); -1 when none.
  int BuscarNombre(const char* nombre);
  // The design point changed: name, drawing, design data.
  void CambiarDiseno(const RegPunto3D& punto, const char* nombre, int indice);

  CVectorBloques<RegPunto> lista_{128};
  char rutaPuntos_[256] = "";
  int indicePunto_ = -1;
  char nombrePunto_[256] = "";
  int modo_ = -1;
  int indiceInicial_ = 0;
  int indiceFinal_ = 0;
  int intervalo_ = 0;
  char codigoBuscado_[256] = "";
  int pedirCodigo_ = 0;
  int preparado_ = -1;
  CString textoNombre_;
  int lado_ = -1;

  // The 1-in-16 redraw counter and the graphic pick's flag of the class.
  static int contadorRedibujo_;
  static int primeraPulsacionGrafica_;
};
