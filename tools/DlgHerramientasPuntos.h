// The point tools of the points menu that move a chosen subset of the project's points:
// "Girar Puntos" turns them about an origin, "Trasladar Puntos" shifts them. Both work on
// their own copy of every point, move the chosen ones and write the list back into the
// points file at once, only the moved points changing in it (atomically: a failed write
// leaves the file as it was and the tool ends as cancelled). The descriptions of the points
// go back unchanged.
#pragma once

#include <vector>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

class CDlgHerramientaPuntos : public CDlgBase {
 public:
  // Copies every point and its mark (1 chosen); 1 when at least one point is chosen.
  int FijarPuntos(const CVectorBloques<RegPunto>& puntos, const CVectorBloques<int>& elegidos);

  const CVectorBloques<RegPunto>& Puntos() const { return puntos_; }

 protected:
  // The messages of the tool: no points file, written, not written.
  struct Mensajes {
    int sinFichero[3];
    int grabado[3];
    int noGrabado[3];
  };
  CDlgHerramientaPuntos(int plantilla, const Mensajes& mensajes, CWnd* padre);

  // Common start after the base's: the points file, or the error and the end.
  bool PrepararFichero();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Moves each chosen point, then writes the whole list back and ends the screen.
  template <typename Mover>
  void MoverElegidosYGrabar(Mover mover) {
    for (int i = 0; i < puntos_.ObtenerNumElementos(); ++i) {
      if (elegidos_[static_cast<std::size_t>(i)] != 1) continue;
      RegPunto* p = puntos_.ObtenerElemento(i);
      RegPunto3D xyz{p->x, p->y, p->z};
      mover(&xyz);
      p->x = xyz.X;
      p->y = xyz.Y;
      p->z = xyz.Z;
    }
    GrabarYTerminar();
  }
  // The number typed in an edit: an empty or non-numeric text reads 0.
  double NumeroDe(int id) const;
  // Writes a number into an edit with "%0.3lf".
  void EscribirNumero(int id, double valor);
  // Which of the origin's edits the picked point fills (rotate: X and Y).
  virtual int CamposOrigen() const = 0;

  RegPunto3D origen_{};

 private:
  void Designar();
  void GrabarYTerminar();

  Mensajes mensajes_;
  char ruta_[260] = "";
  CVectorBloques<RegPunto> puntos_{128};
  std::vector<int> elegidos_;
};

// "Girar Puntos" (dialog 430).
class CDlgGirarPuntos : public CDlgHerramientaPuntos {
 public:
  explicit CDlgGirarPuntos(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  int CamposOrigen() const override { return 2; }
};

// "Trasladar Puntos" (dialog 249).
class CDlgTrasladarPuntos : public CDlgHerramientaPuntos {
 public:
  explicit CDlgTrasladarPuntos(CWnd* padre = nullptr);

  int Tipo() const { return tipo_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  int CamposOrigen() const override { return 3; }

 private:
  void EtiquetasDestino(int relativo);

  int tipo_ = 0;  // 0 absolute, 1 relative
};

// The points menu's commands: the selection of points, then the tool on them; error
// (0,4,11) when no point was chosen. The tool's DoModal result, 0 when it did not open.
int ComandoGirarPuntos(CWnd* padre);
int ComandoTrasladarPuntos(CWnd* padre);
