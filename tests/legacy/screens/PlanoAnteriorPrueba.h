// What the tests of the older plan views share: the screen fixture of the older screens,
// the display pixel of a world point of a view's plan, taps and drags on it, the plan's
// scale and centre read on the user-interface thread, and the reference values of
// tests/fixtures/legacy_screens/dibujos_plano.py.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/screens/DlgDibujoBases.h"
#include "legacy/screens/DlgMarcoPlano.h"
#include "tests/legacy/screens/PruebasPantallasAntiguas.h"
#include "tests/support/build_paths.h"

namespace plano_anterior {

using testsupport::ScriptedUser;

// The display pixel of a world point of the screen's plan (any screen with Plano()), through
// the drawing area's client origin.
template <typename Pantalla>
POINT Pixel(ScriptedUser& u, const Pantalla& p, int area, double x, double y) {
  POINT punto{0, 0};
  u.OnUi([&] {
    POINT origen{0, 0};
    ClientToScreen(GetDlgItem(p.m_hWnd, area), &origen);
    int px = 0, py = 0;
    p.Plano().MundoAPantalla(&px, &py, x, y);
    punto = POINT{origen.x + px, origen.y + py};
  });
  return punto;
}

// The world point the screen takes for a display pixel: the dialog's client pixel less
// the drawing area's offset, through the plan.
inline RegPunto3D MundoDe(ScriptedUser& u, const CDlgMarcoPlano& p, POINT pantalla) {
  RegPunto3D mundo{};
  u.OnUi([&] {
    POINT cliente = pantalla;
    ScreenToClient(p.m_hWnd, &cliente);
    const POINT o = p.Desplazamiento();
    p.Plano().PantallaAMundo(cliente.x - o.x, cliente.y - o.y, &mundo);
  });
  return mundo;
}

inline void Tocar(ScriptedUser& u, const CDlgMarcoPlano& p, int area, double x, double y) {
  const POINT q = Pixel(u, p, area, x, y);
  u.TapAt(q.x, q.y);
  u.Settle();
}

template <typename Pantalla>
double Escala(ScriptedUser& u, const Pantalla& p) {
  double e = 0;
  u.OnUi([&] { e = p.Plano().escala; });
  return e;
}

template <typename Pantalla>
RegPunto3D Centro(ScriptedUser& u, const Pantalla& p) {
  RegPunto3D c{};
  u.OnUi([&] { c = RegPunto3D{p.Plano().centroX, p.Plano().centroY, 0}; });
  return c;
}

template <typename F>
auto EnUi(ScriptedUser& u, F f) {
  decltype(f()) valor{};
  u.OnUi([&] { valor = f(); });
  return valor;
}

// The lines of the reference file that start with the word, split into numbers after it
// (and after a name, when the line has one: nombre receives it).
struct LineaReferencia {
  std::string nombre;
  std::vector<double> v;
};
inline std::vector<LineaReferencia> Referencias(const std::string& tipo, bool conNombre = false) {
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/legacy_screens/dibujos_plano.txt");
  std::vector<LineaReferencia> lineas;
  std::string linea;
  while (std::getline(f, linea)) {
    std::istringstream s(linea);
    std::string t;
    s >> t;
    if (t != tipo) continue;
    LineaReferencia l;
    if (conNombre) s >> l.nombre;
    double x;
    while (s >> x) l.v.push_back(x);
    lineas.push_back(l);
  }
  return lineas;
}

// The alignment file of the reference script.
inline std::string FicheroEje() {
  std::string texto;
  for (const LineaReferencia& r : Referencias("eje_registro")) {
    char linea[160];
    std::snprintf(linea, sizeof linea, "%0.3lf\t%0.3lf\t%0.3lf\t%0.4lf\t%0.3lf\t%0.3lf\n", r.v[0],
                  r.v[1], r.v[2], r.v[3], r.v[4], r.v[5]);
    texto += linea;
  }
  return texto;
}

// The surface of the reference script, in its text form.
inline std::string TextoSuperficie() {
  const auto puntos = Referencias("sup_punto");
  const auto triangulos = Referencias("sup_triangulo");
  std::string texto = std::to_string(puntos.size()) + "\n";
  for (const LineaReferencia& p : puntos) {
    texto += std::to_string(p.v[0]) + " " + std::to_string(p.v[1]) + " " +
             std::to_string(p.v[2]) + "\n";
  }
  texto += std::to_string(triangulos.size()) + "\n";
  for (const LineaReferencia& t : triangulos) {
    texto += std::to_string(static_cast<int>(t.v[0])) + " " +
             std::to_string(static_cast<int>(t.v[1])) + " " +
             std::to_string(static_cast<int>(t.v[2])) + "\n";
  }
  return texto;
}

// The bases view with its plan bound again once a recorder watches the drawing area, so
// that what the plan and the scale bar draw is logged.
class BasesGrabadas : public CDlgDibujoBases {
 public:
  using CDlgMarcoPlano::EnlazarPlano;
};

}  // namespace plano_anterior
