// The cross-section survey set-up "Perfil Transversal": the cross-section file the survey
// fills, the chainage range, and how the sections lie: at a regular interval with fixed
// widths, or as the sections of a reference cross-section file widened by two excesses.
// OK builds the list of sections and runs the survey screen over it; the set-up stays
// open for another range or file and closes only with Cancel.
//
// Preparar runs before the screen is shown: it makes sure the project has an alignment,
// a cross-section file and a points file, asking for each that is missing.
#pragma once

#include "collection/SeccionesPerfilTransversal.h"
#include "core/RegCadena.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"

// The values the set-up remembers for the rest of the program's run (no file keeps them):
// read when it opens, written when OK is accepted.
extern double g_IntervaloPerfilTransversal;   // metres, 10
extern double g_ToleranciaPerfilTransversal;  // metres, 0.5
extern double g_AnchoIzqPerfilTransversal;    // metres, 20
extern double g_AnchoDerPerfilTransversal;    // metres, 20
extern double g_ExcesoIzqPerfilTransversal;   // metres, 10
extern double g_ExcesoDerPerfilTransversal;   // metres, 10
extern int g_PedirCodigoPerfilTransversal;    // 0

class CDlgPerfilTransversal : public CDlgBase {
 public:
  explicit CDlgPerfilTransversal(CWnd* padre = nullptr);

  // 1 when the project has (or now has) an alignment, a cross-section file and a points
  // file; 0 when one is missing and the user refused to choose it, or the project file
  // cannot be read.
  int Preparar();

  const CVectorBloques<RegPkSeccion>& Secciones() const { return secciones; }
  const char* RutaEje() const { return rutaEje; }
  const char* RutaTransversales() const { return rutaTransversales; }
  const char* RutaReferencia() const { return rutaReferencia; }
  const char* RutaPuntos() const { return rutaPuntos; }
  // Survey screens OK has run.
  int NumLevantamientos() const { return numLevantamientos; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  int PrepararEje();
  int PrepararTransversales();
  int PrepararPuntos();
  int CargarValores();
  int Validar();
  int ConstruirListaSecciones();
  void PonerEtiquetas();
  void MostrarEje();
  void AlPulsarReferencia();
  void AlPulsarEje();
  void AlCambiarTransversal();

  double pkInicialEje = 0.0;
  double pkFinalEje = 0.0;
  char rutaEje[256] = "";
  char rutaTransversales[256] = "";
  char rutaReferencia[256] = "";
  char rutaPuntos[256] = "";
  CVectorBloques<RegPkSeccion> secciones{128};
  CVectorBloques<RegCadena> ficherosTransversales{128};
  CString textoPkInicial, textoPkFinal, textoIntervalo, textoTolerancia;
  CString textoAnchoIzq, textoAnchoDer, textoExcesoIzq, textoExcesoDer;
  int pedirCodigo = 0;
  int numLevantamientos = 0;
};
