// The set-ups of the road stake-out by chainage: CDlgPkCodigo ("P.K. y Código", IDD 304)
// and CDlgPkDesplazamiento ("P.K. y Desplazamiento", IDD 389). The surveyor chooses the
// cross-section file, the start chainage, the code and side or the offset, a thickness
// and which chainages the measuring screen's previous/next buttons visit; OK runs the
// measuring screen and shows the set-up again when it closes. The offset set-up keeps
// its values for the next opening (for the program run) and works without cross
// sections. Both read the alignment's range and the project's cross-section files at
// start and again after "..." (the project components); a failure closes them at once.
#pragma once

#include "core/RegCadena.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBaseSimple.h"

// A value as the set-ups show it (three decimals), and a field's text read back as a number
// (0 when it is none: the set-ups' checks refuse such text before it is read).
CString FormatoValorPk(double v);
double LeerValorPk(const CString& texto);

// What the set-ups share: the alignment's range, the cross-section files and the combo.
class CDlgPkReplanteo : public CDlgBaseSimple {
 public:
  double PrimerPk() const { return primerPk_; }
  double UltimoPk() const { return ultimoPk_; }
  int NumFicheros() const { return ficheros_.ObtenerNumElementos(); }
  int PantallasAbiertas() const { return pantallasAbiertas_; }

 protected:
  CDlgPkReplanteo(UINT idPlantilla, CWnd* padre) : CDlgBaseSimple(idPlantilla, padre) {}
  // The alignment's file and range (error box (2,errorRango)), the file line; 0 on failure.
  int CargarEje(int errorGrupo, int errorIndice, int idFichero);
  // The project's files into the list; 0 when it cannot be read.
  int CargarFicheros();
  // Fills the combo from `primero` on with the file names; selects g_RutaTransversalActual
  // (made the first file when empty), else `porDefecto`.
  void LlenarCombo(CComboBox* combo, int primero, int porDefecto);
  // The project components, then the start again.
  void AbrirComponentes();
  // A real number in [min, max] of the field; the warning and focus on failure.
  int ValidarReal(int id, const CString& texto, double minimo, double maximo);
  // Runs the cross-section view at the chainage text; 1 with its pick.
  int ElegirEnSeccion(const CString& pk, char* pkElegido, char* desplazamiento, char* codigo);

  virtual int CargarDatos() = 0;

  double primerPk_ = 0.0, ultimoPk_ = 0.0;
  CVectorBloques<RegCadena> ficheros_{128};
  int pantallasAbiertas_ = 0;
};

class CDlgPkCodigo : public CDlgPkReplanteo {
 public:
  explicit CDlgPkCodigo(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int CargarDatos() override;

 private:
  int ValidarDatos();
  void OnSeccion();
  CComboBox combo_;
  CString inicial_, espesor_, intervalo_, codigo_, final_;
  int lado_ = -1;
  int singulares_ = 0, conIntervalo_ = 1, vertices_ = 0, pedirCodigo_ = 0;
};

class CDlgPkDesplazamiento : public CDlgPkReplanteo {
 public:
  explicit CDlgPkDesplazamiento(CWnd* padre = nullptr);
  // The remembered values back to those of the program's start (tests).
  static void OlvidarValores();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  int CargarDatos() override;

 private:
  int ValidarDatos();
  void OnSeccion();
  void OnCambioFichero();
  CComboBox combo_;
  CString inicial_, desplazamiento_, intervalo_, espesor_, final_;
  int singulares_ = 0, conIntervalo_ = 1, vertices_ = 0, pedirCodigo_ = 0;
};

// Remembered for the program run: "Pedir Código" of the code set-up.
extern int g_PedirCodigoPkCodigo;
