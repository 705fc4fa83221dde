// The reference clothoid points of tests/fixtures/alignment/clotoides_ref.txt, worked
// out from the Fresnel integrals by clotoides_ref.py beside it.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "project/RegistroElementoEje.h"
#include "tests/alignment/DiferenciaAzimut.h"
#include "tests/support/build_paths.h"

namespace referencia {

// A spiral of parameter a: up to lmax metres from its origin the five-term series
// keeps 1 mm; (xl, yl) is the exact local point there and (xf, yf) the one at lfuera,
// 3 % beyond the limit.
struct Limite {
  double a, lmax, xl, yl, lfuera, xf, yf;
};

// The point at distance s of an element of parameter a from radius ri to rf (record
// signs, 0 infinite) of length largo, starting at (x0, y0) with azimuth az0 (gons).
struct Punto {
  char clase;  // 'E' entry, 'S' exit, 'O' between two radii
  double a, ri, rf, largo, x0, y0, az0, s, x, y, az, tol;
};

// The point at chainage pk and offset d of alignment `caso`, the azimuth from it back
// to the alignment (gons) and the radius of the offset curve there.
struct PuntoPk {
  int caso;
  double pk, d, x, y, az, radio;
};

// A crossing of a clothoid with another element: X, Y and the distance along the clothoid.
struct Cruce {
  double x, y, s;
};

// The crossings of a clothoid (parameter a from radius ri to rf, record signs, starting at
// (x0, y0) with azimuth az0 in gons) with a straight segment, an arc record or another
// clothoid (otro: the segment's ends, the arc's x0 y0 az radius length, or the clothoid's
// a ri rf x0 y0 az0).
struct CasoCruce {
  std::string clase;  // "cruce_recta", "cruce_arco" or "cruce_clotoide"
  double a, ri, rf, x0, y0, az0;
  std::vector<double> otro;
  std::vector<Cruce> cruces;
};

// A joint of two straights meeting at V: the first arrives with azimuth az, the second
// leaves with az + deflexion (gons, positive right), radius r, parameters a1 and a2; the
// tangent lengths t1, t2, the tangent points te and ts, the arc's centre m, the end f1
// of the entry spiral and the start f2 of the exit spiral, the arc's length and the
// spirals' lengths.
struct Enlace {
  double vx, vy, az, deflexion, r, a1, a2, t1, t2;
  double te[2], ts[2], m[2], f1[2], f2[2];
  double arco, l1, l2;
};

struct Tabla {
  std::vector<Limite> limites;
  std::vector<Punto> puntos;
  // Whole alignments (straight, entry clothoid, arc, exit clothoid, straight) by case.
  std::map<int, std::vector<RegElementoEje>> ejes;
  std::vector<PuntoPk> puntosPk;
  std::vector<CasoCruce> cruces;
  std::vector<Enlace> enlaces;
};

inline Tabla LeerTabla() {
  Tabla t;
  std::ifstream f(std::string(testsupport::FixturesDir()) + "/alignment/clotoides_ref.txt");
  std::string linea;
  CasoCruce clotoide{};  // the clothoid of the crossing lines that follow
  while (std::getline(f, linea)) {
    std::istringstream in(linea);
    std::string clase;
    in >> clase;
    if (clase == "limite") {
      Limite l{};
      in >> l.a >> l.lmax >> l.xl >> l.yl >> l.lfuera >> l.xf >> l.yf;
      t.limites.push_back(l);
    } else if (clase == "punto") {
      Punto p{};
      in >> p.clase >> p.a >> p.ri >> p.rf >> p.largo >> p.x0 >> p.y0 >> p.az0 >> p.s >> p.x >>
          p.y >> p.az >> p.tol;
      t.puntos.push_back(p);
    } else if (clase == "registro") {
      int caso = 0;
      RegElementoEje r{};
      in >> caso >> r.tipo >> r.pk >> r.x >> r.y >> r.azimut >> r.parametro >> r.radio >>
          r.longitud;
      t.ejes[caso].push_back(r);
    } else if (clase == "pkpunto") {
      PuntoPk p{};
      in >> p.caso >> p.pk >> p.d >> p.x >> p.y >> p.az >> p.radio;
      t.puntosPk.push_back(p);
    } else if (clase == "enlace") {
      Enlace e{};
      in >> e.vx >> e.vy >> e.az >> e.deflexion >> e.r >> e.a1 >> e.a2 >> e.t1 >> e.t2;
      for (double* p : {e.te, e.ts, e.m, e.f1, e.f2}) in >> p[0] >> p[1];
      in >> e.arco >> e.l1 >> e.l2;
      t.enlaces.push_back(e);
    } else if (clase == "clotoide") {
      in >> clotoide.a >> clotoide.ri >> clotoide.rf >> clotoide.x0 >> clotoide.y0 >> clotoide.az0;
    } else if (clase.rfind("cruce_", 0) == 0) {
      CasoCruce c = clotoide;
      c.clase = clase;
      const int valores = clase == "cruce_recta" ? 4 : (clase == "cruce_arco" ? 5 : 6);
      c.otro.resize(valores);
      for (double& v : c.otro) in >> v;
      int n = 0;
      in >> n;
      c.cruces.resize(n);
      for (Cruce& x : c.cruces) in >> x.x >> x.y >> x.s;
      t.cruces.push_back(c);
    }
  }
  return t;
}

}  // namespace referencia
