// The screens that show the outcome of an intersection and store a result as a new point
// of the project's points file with "Grabar" (as often as the user likes; only Cancel
// closes them): the solutions of a line and a circle or of two circles, with a drawing of
// the figures (CDlgSolucionesInterseccion), and the single point of two lines
// (CDlgInterseccionEntreRectas). A stored name has its blanks turned into underscores and
// may hold no comma.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"
#include "planview/mapa/VistaMapa.h"

// What both result screens share: the name and code edits and "Grabar".
class CDlgResultadoInterseccion : public CDlgBase {
 protected:
  CDlgResultadoInterseccion(int plantilla, int mensajeSinNombre, CWnd* padre);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The three statics whose shown (millimetre) values "Grabar" stores.
  virtual void IdsCoordenadas(int ids[3]) const = 0;
  // Writes a value into a static with "%0.3lf".
  void MostrarNumero(int id, double valor);
  void PrepararGrabar();

 private:
  void Grabar();

  int mensajeSinNombre_;
  CBotonImagen botonGrabar_;
};

class CDlgSolucionesInterseccion : public CDlgResultadoInterseccion {
 public:
  explicit CDlgSolucionesInterseccion(CWnd* padre = nullptr);

  // modo 0: a line and a circle, 1: two circles.
  void FijarSoluciones(int hay1, const RegPunto3D& sol1, int hay2, const RegPunto3D& sol2,
                       int modo);
  void FijarRecta(const RegPunto3D& p1, const RegPunto3D& p2);
  void FijarCirculo1(const RegPunto3D& centro, double radio);
  void FijarCirculo2(const RegPunto3D& centro, double radio);
  // The title text, set before DoModal.
  void FijarTitulo(const char* titulo) { titulo_ = titulo ? titulo : ""; }

  // 0 solution 1 shown, 1 solution 2, -1 none yet.
  int Solucion() const { return solucion_; }
  // The view, for a test to look at what it draws.
  CVistaMapa& Vista() { return vista_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void IdsCoordenadas(int ids[3]) const override;

 private:
  // Shows solution 0 or 1 when it exists; nothing changes otherwise.
  void MostrarSolucion(int solucion);
  void DibujarSoluciones();

  int hay_[2] = {0, 0};
  RegPunto3D sol_[2] = {};
  int modo_ = 0;
  RegPunto3D p1_{}, p2_{};
  RegPunto3D centro1_{}, centro2_{};
  double radio1_ = 0, radio2_ = 0;
  int hayRecta_ = 0, hayCirculo1_ = 0, hayCirculo2_ = 0;
  CString titulo_;
  int solucion_ = -1;
  CVistaMapa vista_;
};

class CDlgInterseccionEntreRectas : public CDlgResultadoInterseccion {
 public:
  explicit CDlgInterseccionEntreRectas(CWnd* padre = nullptr);
  void FijarPunto(const RegPunto3D& punto) { punto_ = punto; }

 protected:
  BOOL OnInitDialog() override;
  void IdsCoordenadas(int ids[3]) const override;

 private:
  RegPunto3D punto_{};
};
