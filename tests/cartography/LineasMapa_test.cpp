// Segments and polylines: drawing and the window test, nearest points, descriptions from
// either end, and the polylines' ranges in the view's vertex pool.
#include "cartography/LineasMapa.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/cartography/MapaPrueba.h"

namespace {

using pruebamapa::CVistaMapaPrueba;
using pruebamapa::L;
using pruebamapa::Lineas;
using pruebamapa::MapaTest;
using pruebamapa::P;

// The tests share the view and recorder that MapaTest provides. Entities are either drawn and
// queried directly or first handed to the view's layers; in both cases a polyline's vertices live
// in a view's pool, so the order in which polylines are filled decides their indexes.
class LineasMapa : public MapaTest {
 protected:
  // Gives all the points to one polyline before returning, so its range in the pool of v is
  // unbroken. The caller gets a raw pointer and must hold it in a unique_ptr or hand it to the
  // view.
  static CPolilineaMapa* Polilinea(CVistaMapaBase& v, std::initializer_list<RegPunto3D> puntos) {
    auto* p = new CPolilineaMapa;
    for (const RegPunto3D& q : puntos) EXPECT_EQ(p->AnadirVertice(q, v), 1);
    return p;
  }
};

TEST_F(LineasMapa, SegmentDrawsSolidOrDashedWhenItMeetsTheWindow) {
  CSegmentoMapa s(P(10, 10), P(50, 10));
  // Device Y runs downwards: here it is 268 minus the map Y, so 10 becomes 258, while X stays as
  // it is.
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(s), {L(10, 258, 50, 258)}));
  s.FijarEstiloPluma(1);
  s.FijarGrosor(3);
  s.FijarColorIndice(1);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(s), {L(10, 258, 50, 258, "dash/3/#FF0000")}));
  // Both ends outside, the segment across the window: drawn.
  s.FijarInicio(P(-100, 100));
  s.FijarFin(P(400, 150));
  // DrawingMatches compares the whole recorder, so the lines of the earlier drawings have to go
  // first.
  Limpiar();
  s.Dibujar(*vista);
  EXPECT_TRUE(testsupport::DrawingMatches(*grabador, {L(-100, 168, 400, 118, "dash/3/#FF0000")},
                                          "LineasMapa_segmento"));
  // Both ends now have a negative X, left of the window, so nothing is drawn although their Y
  // values lie within its height.
  s.FijarFin(P(-10, 150));
  EXPECT_TRUE(Dibujado(s).empty());
  RegPunto3D a, b;
  s.ObtenerExtremos(a, b);
  EXPECT_EQ(a.X, -100);
  EXPECT_EQ(b.Y, 150);
  EXPECT_TRUE(s.ObtenerExtension() == RegExtension(-100, 100, -10, 150));
}

// The query is projected on the segment and held between its ends, and Z is interpolated with the
// same fraction: P(4, 3) falls at 4/10 of the length, so Z is 0 + 0.4 * 10 = 4. The query's own Z
// plays no part.
TEST_F(LineasMapa, SegmentNearestPointIsTheFootOrAnEnd) {
  CSegmentoMapa s(P(0, 0, 0), P(10, 0, 10));
  const struct {
    RegPunto3D consulta, cercano;
  } casos[] = {
      {P(4, 3), P(4, 0, 4)},     // beside it: the foot, its height interpolated
      {P(12, 1), P(10, 0, 10)},  // beyond the end
      {P(-3, 2), P(0, 0, 0)},    // before the start
      {P(5, -7), P(5, 0, 5)},
  };
  for (const auto& c : casos) {
    // Starts at a value no case expects, so a result left unwritten would fail.
    RegPunto3D r{-1, -1, -1};
    EXPECT_EQ(s.PuntoMasCercano(r, c.consulta, *vista), 1);
    EXPECT_NEAR(r.X, c.cercano.X, 1e-12);
    EXPECT_NEAR(r.Y, c.cercano.Y, 1e-12);
    EXPECT_NEAR(r.Z, c.cercano.Z, 1e-12);
  }
  // Both ends on one point: a point extent, and that point.
  CSegmentoMapa punto(P(3, 3, 1), P(3, 3, 2));
  // The ends differ only in Z, which the extent leaves out; the Z of the point found below tells
  // which end was taken.
  EXPECT_TRUE(punto.ObtenerExtension() == RegExtension(3, 3, 3, 3));
  RegPunto3D r{};
  punto.PuntoMasCercano(r, P(5, 5), *vista);
  EXPECT_EQ(r.X, 3);
  EXPECT_EQ(r.Z, 2);  // equal distances: the end
}

TEST_F(LineasMapa, SegmentDescriptionSelectsTheNearerEndTheEndOnATie) {
  CSegmentoMapa s(P(0, 0, 1), P(10, 0, 2));
  RegInfoEntidad info;
  // P(5, 3) is at squared distance 25 + 9 = 34 from both ends, so the tie goes to the end, index
  // 1. Moving the query to X 4.9 gives 33.01 against 35.01 and selects the start.
  EXPECT_EQ(s.Describir(info, P(5, 3), *vista), 0);
  ASSERT_EQ(info.puntos.ObtenerNumElementos(), 2);
  EXPECT_STREQ(info.puntos.ObtenerElemento(0)->nombre, "Inicio");
  EXPECT_STREQ(info.puntos.ObtenerElemento(1)->nombre, "Fin");
  EXPECT_EQ(info.puntos.ObtenerElemento(1)->x, 10);
  EXPECT_EQ(info.indice, 1);
  EXPECT_EQ(info.x, 10);
  EXPECT_STREQ(info.texto, "Extremo\nX: 10.000\nY: 0.000\nZ: 2.000");
  s.Describir(info, P(4.9, 3), *vista);
  EXPECT_EQ(info.indice, 0);
  EXPECT_EQ(info.y, 0);
  EXPECT_STREQ(info.texto, "Extremo\nX: 0.000\nY: 0.000\nZ: 1.000");
}

TEST_F(LineasMapa, PolylineDrawsOnlyTheSegmentsThatMeetTheWindow) {
  CPolilineaMapa vacia;
  EXPECT_TRUE(Dibujado(vacia).empty());
  EXPECT_TRUE(vacia.ObtenerExtension() == RegExtension());
  EXPECT_EQ(vacia.NumeroVertices(), 0);
  RegPunto3D r{};
  EXPECT_EQ(vacia.PuntoMasCercano(r, P(0, 0), *vista), 0);

  // Its single vertex makes no segment to draw, yet it gives an extent of one point. It stays in
  // the pool ahead of the vertices of the next polyline.
  std::unique_ptr<CPolilineaMapa> uno(Polilinea(*vista, {P(100, 100)}));
  EXPECT_TRUE(Dibujado(*uno).empty());
  EXPECT_TRUE(uno->ObtenerExtension() == RegExtension(100, 100, 100, 100));

  std::unique_ptr<CPolilineaMapa> p(
      Polilinea(*vista, {P(-100, -100), P(-20, -50), P(300, 200), P(400, 300)}));
  p->FijarColor(RGB(0, 128, 0));
  EXPECT_TRUE(p->ObtenerExtension() == RegExtension(-100, -100, 400, 300));
  Limpiar();
  p->Dibujar(*vista);
  // The middle segment is recorded with its own ends, -20 and 300, not cut at the window's edge;
  // the first and last segments miss the window and leave no line.
  EXPECT_TRUE(testsupport::DrawingMatches(*grabador, {L(-20, 318, 300, 68, "solid/1/#008000")},
                                          "LineasMapa_polilinea_cruzando"));
}

// Each segment offers its nearest point and a later one replaces it only if strictly nearer. P(9,
// 1) is at distance 1 from both (9, 0) and (10, 1), and the first stays, whereas a tie between the
// ends of a single segment goes to the end.
TEST_F(LineasMapa, PolylineNearestPointKeepsTheFirstOfEqualCandidates) {
  std::unique_ptr<CPolilineaMapa> p(Polilinea(*vista, {P(0, 0), P(10, 0), P(10, 10, 4)}));
  const struct {
    RegPunto3D consulta, cercano;
  } casos[] = {
      {P(5, 1), P(5, 0)},
      {P(11, 5), P(10, 5, 2)},
      {P(12, -2), P(10, 0)},
      {P(-1, -1), P(0, 0)},
      {P(10, 12), P(10, 10, 4)},
      {P(9, 1), P(9, 0)},  // as near the first segment as the second: the first met stays
  };
  for (const auto& c : casos) {
    RegPunto3D r{-1, -1, -1};
    EXPECT_EQ(p->PuntoMasCercano(r, c.consulta, *vista), 1);
    EXPECT_NEAR(r.X, c.cercano.X, 1e-12) << c.consulta.X << " " << c.consulta.Y;
    EXPECT_NEAR(r.Y, c.cercano.Y, 1e-12) << c.consulta.X << " " << c.consulta.Y;
    EXPECT_NEAR(r.Z, c.cercano.Z, 1e-12) << c.consulta.X << " " << c.consulta.Y;
  }
}

// The length is measured in plan: 5 + 6 = 11, whatever the heights. P(3, 9) is nearer the last
// vertex, so numbering runs backwards and vertex 0 has Y 10. P(3.5, 4.2) is about 5.47 from the
// start and 5.82 from the end, so it counts from the start and selects vertex 1.
TEST_F(LineasMapa, PolylineDescriptionNumbersFromTheNearerEnd) {
  std::unique_ptr<CPolilineaMapa> p(Polilinea(*vista, {P(0, 0, 1), P(3, 4, 50), P(3, 10, 0)}));
  const struct {
    RegPunto3D consulta;
    double primeraY;  // Y of vertex number 0
    const char* texto;
  } casos[] = {
      {P(3, 9), 10, "Longitud: 11.000\nX: 3.000\nY: 10.000\nZ: 0.000"},
      {P(0, 1), 0, "Longitud: 11.000\nX: 0.000\nY: 0.000\nZ: 1.000"},
      {P(3.5, 4.2), 0, "Longitud: 11.000\nX: 3.000\nY: 4.000\nZ: 50.000"},
  };
  for (const auto& c : casos) {
    RegInfoEntidad info;
    // A value outside the three vertices, so the check on indice proves that Describir sets it.
    info.indice = 7;
    EXPECT_EQ(p->Describir(info, c.consulta, *vista), 0);
    ASSERT_EQ(info.puntos.ObtenerNumElementos(), 3);
    EXPECT_STREQ(info.puntos.ObtenerElemento(0)->nombre, "Vértice 0");
    EXPECT_STREQ(info.puntos.ObtenerElemento(2)->nombre, "Vértice 2");
    EXPECT_EQ(info.puntos.ObtenerElemento(0)->y, c.primeraY);
    EXPECT_EQ(info.puntos.ObtenerElemento(1)->y, 4);
    EXPECT_STREQ(info.texto, c.texto);
    EXPECT_EQ(info.indice, c.consulta.Y == 4.2 ? 1 : 0);
  }
}

TEST_F(LineasMapa, PolylinesOfOneViewHoldConsecutiveRangesOfItsPool) {
  CPolilineaMapa* a = Polilinea(*vista, {P(10, 10), P(20, 10), P(30, 10)});
  CPolilineaMapa* b = Polilinea(*vista, {P(10, 50), P(20, 60)});
  EXPECT_EQ(a->ObtenerIdPolilinea(), 0);
  EXPECT_EQ(b->ObtenerIdPolilinea(), 1);
  EXPECT_EQ(a->ObtenerPrimerIndice(), 0);
  EXPECT_EQ(a->ObtenerUltimoIndice(), 2);
  EXPECT_EQ(b->ObtenerPrimerIndice(), 3);
  EXPECT_EQ(b->ObtenerUltimoIndice(), 4);
  vista->AnadirEntidad("A", a);
  vista->AnadirEntidad("B", b);
  vista->EliminarCapa("A");  // its vertices stay in the pool
  EXPECT_EQ(vista->NumeroVertices(), 5);
  // Closing the gap left by A would leave only two vertices in the pool, and the stored range 3 to
  // 4 of B would point past them.
  EXPECT_EQ(b->ObtenerPrimerIndice(), 3);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(*b), {L(10, 218, 20, 208)}));
}

// Vertices given to two polylines in turn used to land in each other's ranges: the one
// that is no longer the last to receive vertices refuses more.
TEST_F(LineasMapa, APolylineThatIsNoLongerTheLastRefusesVertices) {
  CPolilineaMapa a, b;
  EXPECT_EQ(a.AnadirVertice(P(10, 10), *vista), 1);
  EXPECT_EQ(b.AnadirVertice(P(100, 100), *vista), 1);
  // The pool already holds a at 0 and b at 1, so this vertex would land at 2 and the range of a
  // would take in b's. The refused vertex does not enter the pool, which lets b continue at 2 and
  // end with three vertices in total.
  EXPECT_EQ(a.AnadirVertice(P(20, 10), *vista), 0);
  EXPECT_EQ(b.AnadirVertice(P(110, 100), *vista), 1);
  EXPECT_EQ(a.NumeroVertices(), 1);
  EXPECT_EQ(b.NumeroVertices(), 2);
  EXPECT_TRUE(a.ObtenerExtension() == RegExtension(10, 10, 10, 10));
  EXPECT_EQ(vista->NumeroVertices(), 3);
  EXPECT_TRUE(testsupport::LinesMatch(Dibujado(b), {L(100, 168, 110, 168)}));
}

// A polyline shown by a view whose pool does not hold its vertices used to read outside
// that pool: it draws nothing, offers no point and describes nothing, without a message.
TEST_F(LineasMapa, APolylineOfAnotherViewDrawsNothing) {
  CVistaMapaPrueba otra;
  // Four loose vertices push the polyline to indexes 4 and 5, well beyond the single vertex that
  // the fixture's view receives below.
  for (int i = 0; i < 4; ++i) otra.AnadirVertice(P(i, i));
  CPolilineaMapa ajena;
  ajena.AnadirVertice(P(10, 10), otra);
  ajena.AnadirVertice(P(200, 10), otra);  // indexes 4 and 5 of the other pool
  vista->AnadirVertice(P(1, 1));
  EXPECT_TRUE(Dibujado(ajena).empty());
  RegPunto3D r{};
  EXPECT_EQ(ajena.PuntoMasCercano(r, P(10, 10), *vista), 0);
  RegInfoEntidad info;
  EXPECT_EQ(ajena.Describir(info, P(10, 10), *vista), -1);
  EXPECT_STREQ(info.texto, "");
  EXPECT_TRUE(TakeBoxes().empty());
  RegPunto3D v{7, 7, 7};
  // With one vertex in the pool only index 0 is valid; 1 is the first past the end. A failed read
  // leaves the output point as it was, hence the 7 checked afterwards.
  EXPECT_EQ(vista->ObtenerVertice(v, 1), 0);
  EXPECT_EQ(vista->ObtenerVertice(v, -1), 0);
  EXPECT_EQ(v.X, 7);
}

}  // namespace
