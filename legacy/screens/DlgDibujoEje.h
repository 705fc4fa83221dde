// "Dibujo de Eje": a horizontal alignment in plan as a blue line through 51 points at
// equal steps of chainage, its start and end chainages written at its ends, with the zoom
// and pan commands of the plan-view frame. Its information command turns a tap into the
// chainage and offset of the tapped point against the alignment, with the azimuth (in the
// display angle unit) and radius there and the tapped X and Y. No menu opens it: the
// opener sets the alignment file's path; a file that cannot be read ends it at once with
// -2000.
#pragma once

#include "core/VectorBloques.h"
#include "legacy/screens/DlgMarcoPlano.h"
#include "project/RegistroElementoEje.h"

// Points the alignment is drawn through: the start and 50 equal steps of chainage.
constexpr int PASOS_DIBUJO_EJE = 50;

class CDlgDibujoEje : public CDlgMarcoPlano {
 public:
  explicit CDlgDibujoEje(CWnd* padre = nullptr);
  ~CDlgDibujoEje() override;

  void FijarRuta(const char* ruta);

  // The sample lists from the file's chainage range: the start, every step of a
  // fiftieth while within the range, and the end once the steps have passed it. An
  // alignment whose ends share one chainage (or end before they start) gives the end's
  // point alone; an unreadable range, nothing.
  void CalcularPuntosEje();

  // ---- What tests read of the state ----
  int NumRegistros() const { return numRegistros; }
  int NumMuestras() const { return muestrasX.ObtenerNumElementos(); }
  double MuestraX(int k) const { return *muestrasX.ConsultarElementoExistente(k); }
  double MuestraY(int k) const { return *muestrasY.ConsultarElementoExistente(k); }
  const char* TextoPk() const { return pk; }
  const char* TextoDesplazamiento() const { return desplazamiento; }
  const char* TextoX() const { return x; }
  const char* TextoY() const { return y; }
  const char* TextoRadio() const { return radio; }
  const char* TextoAzimut() const { return azimut; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnDestroy() override;
  void Dibujar() override;
  void ReconstruirEntidades() override;
  void InformarEn(const RegPunto3D& p) override;

 private:
  bool LeerRegistros();
  void AnadirMuestra(double pk);

  char ruta[256] = "";
  RegElementoEje* registros = nullptr;  // numRegistros + 1 records, ReservarMemoria's block
  int numRegistros = 0;
  CVectorBloques<double> muestrasX{128};
  CVectorBloques<double> muestrasY{128};
  // The readouts: offset, chainage, X, Y, radius, azimuth.
  CString desplazamiento, pk, x, y, radio, azimut;
};
