// "Coordenadas del Punto": the name, coordinates and code of the point picked on the
// points map, or of a base with its description in place of the code. The title bar
// carries only Cancel, which closes it.
#pragma once

#include <string>

#include "instrument/DlgBase.h"
#include "project/RegistrosPuntos.h"

class CDlgCoordenadasPunto : public CDlgBase {
 public:
  explicit CDlgCoordenadasPunto(CWnd* padre = nullptr);

  // Point mode: its name, code, X, Y and Z.
  void FijarPunto(const RegPunto& punto);
  // Base mode: its name, description, X, Y and Z.
  void FijarBase(const RegBase& base);

 protected:
  BOOL OnInitDialog() override;

 private:
  void Fijar(int nuevoModo, const char* nombre, const char* texto, double cx, double cy, double cz);

  int modo = 0;  // 0 point, 1 base
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  char nombrePunto[256] = "";
  char nombreBase[256] = "";
  char codigo[257] = "";  // a point's code or a base's description, whole
  std::string textos[5];
};
