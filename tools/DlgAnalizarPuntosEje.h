// "Analizar Puntos Eje": points checked against the road design. For a point measured with
// the instrument ("<" or the capture key) or typed as X and Y ("Calcular"), its chainage and
// offset on the alignment, its measured height, the design height at that chainage and
// offset (from the sections of the current cross-section file, else from the vertical
// alignment with the superelevation), the terrain surface's height, and the differences
// design minus measured and surface minus measured. A typed point has no height: it gets no
// difference. Every point goes to the results file and to a list exported as text on closing.
#pragma once

#include <string>
#include <vector>

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/Superficie.h"

// One analysed point. A value that is not available is 0.
struct RegAnalisisPunto {
  double x;
  double y;
  double alturaJalon;  // the target height at the time
  double pk;
  double desplazamiento;
  double cota;          // measured height
  double cotaRasante;   // design height
  double supMenosCota;  // surface minus measured
  double rasMenosCota;  // design minus measured
  double cotaSuperficie;
  int tieneCota;  // 1 measured (a height), 0 typed (no height)
};

class CDlgAnalizarPuntosEje : public CDlgBase {
 public:
  explicit CDlgAnalizarPuntosEje(CWnd* padre = nullptr);
  ~CDlgAnalizarPuntosEje() override;

  const std::vector<RegAnalisisPunto>& Analisis() const { return analisis_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  bool CargarDatosProyecto();
  void LeerTransversalActual();
  void Medir();
  void CalcularTecleado();
  void CambiarTransversal();
  void ConfigurarEquipo();
  void Analizar(const RegPunto3D& p, int tieneCota);
  // The closing: the export offered, the keys given back.
  void Cerrar();
  void Exportar();
  void HabilitarBotones(BOOL habilitar);

  std::vector<std::string> ficherosTransversales_;
  char rutaEje_[260] = "";
  bool hayEje_ = false;
  CSuperficie superficie_;
  bool haySuperficie_ = false;
  std::vector<RegVerticeRasante> rasante_;
  std::vector<RegPeralte> peraltes_;
  std::vector<RegAnalisisPunto> analisis_;
  CConjuntoTransversales transversales_;
  bool teclasTomadas_ = false;
  bool cerrado_ = false;
  CBitmapButton botonMedir_;
  CBitmapButton botonConfigurar_;
};
