#include "geodesy/Matriz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/device_fixture.h"

namespace {

class MatrizTest : public testsupport::DeviceTest {
 protected:
  // The texts of the boxes shown since the last call; every one must be an
  // error box captioned "Error".
  std::vector<std::string> Mensajes() {
    std::vector<std::string> textos;
    for (const auto& caja : TakeBoxes()) {
      EXPECT_EQ(caja.caption, "Error");
      EXPECT_EQ(caja.type & MB_ICONMASK, MB_ICONERROR);
      textos.push_back(caja.text);
    }
    return textos;
  }
};

CMatriz Crear(int filas, int columnas, std::initializer_list<double> valores) {
  CMatriz m(filas, columnas);
  auto it = valores.begin();
  for (int i = 1; i <= filas; ++i) {
    for (int j = 1; j <= columnas; ++j) m(i, j) = *it++;
  }
  return m;
}

using Textos = std::vector<std::string>;

TEST_F(MatrizTest, CountsBelowOneBecomeOne) {
  for (int filas : {0, -2}) {
    CMatriz m(filas, 3);
    EXPECT_EQ(m.NumFilas(), 1);
    EXPECT_EQ(m.NumColumnas(), 3);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m(1, j), 0.0);
  }
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(MatrizTest, CheckedAccessShowsItsMessagesAndWritesNowhere) {
  CMatriz m(2, 2);
  m(0, 1) = 5.0;
  m(3, 1) = 5.0;
  m(1, 3) = 5.0;
  EXPECT_EQ(Mensajes(), Textos(3, "Índice fuera de rango"));
  EXPECT_EQ(m, CMatriz(2, 2));  // still all zeros
  const CMatriz& lectura = m;
  EXPECT_EQ(lectura(2, 0), 0.0);
  EXPECT_EQ(Mensajes(), Textos(1, "Índice fuera de rango"));

  CMatriz vacia;
  vacia(1, 1) = 7.0;
  EXPECT_EQ(Mensajes(), Textos({"Índice fuera de rango", "Matriz no inicializada"}));
  CMatriz liberada(2, 2);
  liberada.Liberar();
  EXPECT_EQ(liberada(1, 1), 0.0);
  EXPECT_EQ(Mensajes(), Textos(1, "Matriz no inicializada"));

  CVector v(3);
  v(4) = 1.0;
  EXPECT_EQ(v(0), 0.0);
  EXPECT_EQ(Mensajes(), Textos(2, "Índice fuera de rango"));
}

TEST_F(MatrizTest, AssignmentCopiesShapeAndElements) {
  CMatriz a = Crear(2, 3, {1, 2, 3, 4, 5, 6});
  CMatriz& alias = a;
  a = alias;
  EXPECT_EQ(a, Crear(2, 3, {1, 2, 3, 4, 5, 6}));
  CMatriz b(4, 4);
  b = a;
  EXPECT_EQ(b.NumFilas(), 2);
  EXPECT_EQ(b.NumColumnas(), 3);
  EXPECT_EQ(b, a);
  b(1, 1) = 9;  // deep copy
  EXPECT_EQ(a(1, 1), 1.0);
  EXPECT_NE(b, a);
  CVector v = a;  // a vector made from a matrix keeps the matrix's shape
  EXPECT_EQ(v.NumColumnas(), 3);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(MatrizTest, IdentityTransposeAndProduct) {
  CMatriz i(2, 3);
  i.Identidad();
  EXPECT_EQ(i, Crear(2, 3, {1, 0, 0, 0, 1, 0}));
  EXPECT_EQ(i.EsCuadrada(), 0);

  const CMatriz a = Crear(2, 3, {1, 2, 3, 4, 5, 6});
  const CMatriz b = Crear(3, 2, {7, 8, 9, 10, 11, 12});
  EXPECT_EQ(a * b, Crear(2, 2, {58, 64, 139, 154}));
  EXPECT_EQ(Transpuesta(a), Crear(3, 2, {1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(a + a, 2.0 * a);
  EXPECT_EQ(a - a, CMatriz(2, 3));
  EXPECT_EQ(+a, a);
  CMatriz c = a;
  c *= b;
  EXPECT_EQ(c, a * b);
  c += c;
  c -= a * b;
  EXPECT_EQ(c, a * b);
  c *= 0.5;
  EXPECT_EQ(c, Crear(2, 2, {29, 32, 69.5, 77}));
  EXPECT_EQ(Traza(Crear(2, 2, {58, 64, 139, 154})), 212.0);
  EXPECT_TRUE(Mensajes().empty());
}

// Operands that do not fit: the message, and a result of the documented shape
// computed without reading outside either operand.
TEST_F(MatrizTest, MismatchedOperands) {
  const CMatriz a = Crear(2, 3, {1, 2, 3, 4, 5, 6});
  const CMatriz b = Crear(2, 2, {1, 1, 1, 1});
  CMatriz r = a + b;
  EXPECT_EQ(r.NumFilas(), 2);
  EXPECT_EQ(r.NumColumnas(), 3);
  r = a - b;
  r = a * a;
  EXPECT_EQ(r.NumFilas(), 2);
  EXPECT_EQ(r.NumColumnas(), 3);
  EXPECT_EQ(Mensajes(),
            Textos({"Las matrices no se pueden sumar", "Las matrices no se pueden restar",
                    "Las matrices no se pueden multiplicar"}));
  CVector u(2), w(3);
  ProductoEscalar(u, w);
  ProductoVectorial(u, w);
  Potencia(a, 2);
  EXPECT_EQ(Mensajes(),
            Textos({"No se puede calcular el producto escalar",
                    "No se puede calcular el producto vectorial", "La matriz no se puede elevar"}));
}

TEST_F(MatrizTest, VectorProducts) {
  CVector x(3), y(3);
  x(1) = 1;
  y(2) = 1;
  const CVector z = ProductoVectorial(x, y);
  EXPECT_EQ(z(1), 0.0);
  EXPECT_EQ(z(2), 0.0);
  EXPECT_EQ(z(3), 1.0);
  CVector u(3), w(3);
  for (int i = 1; i <= 3; ++i) {
    u(i) = i;
    w(i) = 2 * i + 1;
  }
  EXPECT_EQ(ProductoEscalar(u, w), 3 + 10 + 21.0);
  const CVector cruz = ProductoVectorial(u, w);
  EXPECT_EQ(ProductoEscalar(cruz, u), 0.0);  // orthogonal to both
  EXPECT_EQ(ProductoEscalar(cruz, w), 0.0);
  u *= 2.0;
  EXPECT_EQ(u(3), 6.0);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(MatrizTest, Power) {
  const CMatriz a = Crear(2, 2, {1, 1, 1, 0});  // Fibonacci matrix
  CMatriz identidad(2, 2);
  identidad.Identidad();
  EXPECT_EQ(Potencia(a, 0), identidad);
  EXPECT_EQ(Potencia(a, 5), a * a * a * a * a);
  EXPECT_EQ(Potencia(a, 10), Crear(2, 2, {89, 55, 55, 34}));
  EXPECT_TRUE(Mensajes().empty());
  // A negative exponent would never end the squaring loop: refused.
  EXPECT_EQ(Potencia(a, -1), identidad);
  EXPECT_EQ(Mensajes(), Textos(1, "La matriz no se puede elevar"));
}

TEST_F(MatrizTest, GaussJordanPivotsAndDeterminant) {
  struct Caso {
    double a11, det, x1, x2;
  } casos[] = {
      // 0.5 is a usable pivot: row 1 stays. det = 0.5·2 − 1·3.
      {0.5, -2.0, 0.0, 1.0},
      // 0.00001 is not: rows exchange, the sign flips back to the true determinant.
      {0.00001, 0.00002 - 3.0, 0.0, 1.0},
  };
  for (const Caso& c : casos) {
    const CMatriz a = Crear(2, 2, {c.a11, 1, 3, 2});
    CVector b(2);
    b(1) = 1;
    b(2) = 2;
    double det = 0;
    const CVector x = ResolverSistema(a, b, &det);
    EXPECT_NEAR(det, c.det, 1e-12);
    EXPECT_NEAR(x(1), c.x1, 1e-12);
    EXPECT_NEAR(x(2), c.x2, 1e-12);
  }
  double det;
  ResolverSistema(Crear(2, 2, {1, 2, 2, 4}), CVector(2), &det);
  EXPECT_EQ(Mensajes(), Textos(1, "El sistema no tiene solución"));
  ResolverSistema(CMatriz(2, 3), CVector(2), &det);
  ResolverSistema(CMatriz(2, 2), CVector(3), &det);
  EXPECT_EQ(Mensajes(), Textos(2, "El sistema no puede resolverse"));
}

TEST_F(MatrizTest, WritesTabSeparatedRows) {
  ASSERT_EQ(EscribirMatriz(Crear(2, 2, {1, 2, -0.5, 1e-9}), "\\m.txt"), 1);
  EXPECT_EQ(ReadDeviceFile("\\m.txt"), "1.00000000\t2.00000000\t\n-0.50000000\t0.00000000\t\n");
  EXPECT_EQ(EscribirMatriz(Crear(1, 2, {1, 2}), "\\no existe\\m.txt"), 0);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(MatrizTest, InverseAndLibraryErrors) {
  const CMatriz inv = Inversa(Crear(2, 2, {4, 7, 2, 6}));
  EXPECT_NEAR(inv(1, 1), 0.6, 1e-15);
  EXPECT_NEAR(inv(1, 2), -0.7, 1e-15);
  EXPECT_NEAR(inv(2, 1), -0.2, 1e-15);
  EXPECT_NEAR(inv(2, 2), 0.4, 1e-15);
  g_ErroresNewmat = 0;
  const CMatriz singular = Inversa(Crear(2, 2, {1, 2, 2, 4}));
  EXPECT_EQ(g_ErroresNewmat, 1);
  EXPECT_TRUE(std::isnan(singular(1, 1)));
  Inversa(CMatriz(2, 3));  // not square
  EXPECT_EQ(g_ErroresNewmat, 2);
  EXPECT_TRUE(Mensajes().empty());  // library errors are counted, not shown
}

// Straight line y = c + d·t through four points, solved by hand from the
// normal equations: Σ1 = 4, Σt = 6, Σt² = 14, Σy = 10, Σty = 21.1
// → d = (4·21.1 − 6·10)/(4·14 − 36) = 1.22, c = (10 − 6d)/4 = 0.67.
TEST_F(MatrizTest, UnweightedLeastSquaresLine) {
  const double t[4] = {0, 1, 2, 3}, y[4] = {0.7, 1.8, 3.2, 4.3};
  CMatriz A(4, 2), l(4, 1), Q;
  for (int i = 1; i <= 4; ++i) {
    A(i, 1) = 1;
    A(i, 2) = t[i - 1];
    l(i, 1) = y[i - 1];
  }
  double x[2], diag[2], sigma0;
  ASSERT_EQ(AjustarMinimosCuadrados(A, l, Q, x, diag, &sigma0), 1);
  EXPECT_NEAR(x[0], 0.67, 1e-12);
  EXPECT_NEAR(x[1], 1.22, 1e-12);
  // Q = (AᵀA)⁻¹ = [[14, −6], [−6, 4]] / 20.
  EXPECT_NEAR(diag[0], 0.7, 1e-12);
  EXPECT_NEAR(diag[1], 0.2, 1e-12);
  EXPECT_NEAR(Q(1, 2), -0.3, 1e-12);
  double s = 0;
  for (int i = 0; i < 4; ++i) s += std::pow(0.67 + 1.22 * t[i] - y[i], 2);
  EXPECT_NEAR(sigma0, std::sqrt(s / 2), 1e-12);
  EXPECT_EQ(A(4, 2), 3.0);  // the caller's matrices are untouched

  // The weighted form with P = I gives the same.
  CMatriz P(4, 4), Qp;
  P.Identidad();
  double xp[2], dp[2], v[4];
  const double s0 = AjustarMinimosCuadradosPonderado(A, l, P, Qp, xp, dp, v);
  EXPECT_NEAR(s0, sigma0, 1e-12);
  EXPECT_NEAR(xp[0], x[0], 1e-12);
  EXPECT_NEAR(xp[1], x[1], 1e-12);
  EXPECT_NEAR(dp[0], diag[0], 1e-12);
  EXPECT_NEAR(Qp(1, 2), Q(1, 2), 1e-12);
  EXPECT_NEAR(v[3], 0.67 + 1.22 * 3 - 4.3, 1e-12);  // computed minus observed
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(MatrizTest, LeastSquaresWithoutRedundancyOrWithASingularMatrix) {
  CMatriz A = Crear(2, 2, {1, 0, 1, 1}), l = Crear(2, 1, {2, 5}), Q;
  double x[2], diag[2] = {-1, -1}, sigma0 = -1;
  ASSERT_EQ(AjustarMinimosCuadrados(A, l, Q, x, diag, &sigma0), 1);
  EXPECT_NEAR(x[0], 2, 1e-12);
  EXPECT_NEAR(x[1], 3, 1e-12);
  EXPECT_EQ(sigma0, 0.0);

  // Two equal columns: singular normal matrix. Result 0, error counted, the
  // diagonal and σ0 left as they were.
  A = Crear(3, 2, {1, 1, 2, 2, 3, 3});
  l = Crear(3, 1, {1, 2, 3});
  diag[0] = diag[1] = sigma0 = -1;
  EXPECT_EQ(AjustarMinimosCuadrados(A, l, Q, x, diag, &sigma0), 0);
  EXPECT_GT(g_ErroresNewmat, 0);
  EXPECT_EQ(diag[0], -1.0);
  EXPECT_EQ(sigma0, -1.0);
  EXPECT_EQ(ResolverMinimosCuadrados(Crear(3, 1, {1, 2, 3}), l, x), 1);
  EXPECT_EQ(g_ErroresNewmat, 0);  // reset by each solve
  EXPECT_NEAR(x[0], 1.0, 1e-12);
  EXPECT_TRUE(Mensajes().empty());
}

// Weighted mean as the simplest weighted adjustment: A a column of ones,
// x = Σ w·l / Σ w, Q = 1 / Σ w, σ0 = √(Σ w·v² / (m − 1)).
TEST_F(MatrizTest, WeightedLeastSquaresIsTheWeightedMean) {
  const double obs[3] = {10.0, 10.3, 9.8}, w[3] = {1.0, 4.0, 0.25};
  CMatriz A(3, 1), l(3, 1), P(3, 3), Q;
  double sw = 0, swl = 0;
  for (int i = 1; i <= 3; ++i) {
    A(i, 1) = 1;
    l(i, 1) = obs[i - 1];
    P(i, i) = w[i - 1];
    sw += w[i - 1];
    swl += w[i - 1] * obs[i - 1];
  }
  const double media = swl / sw;
  double svv = 0;
  for (int i = 0; i < 3; ++i) svv += w[i] * (media - obs[i]) * (media - obs[i]);
  double x[1], diag[1], v[3];
  const double s0 = AjustarMinimosCuadradosPonderado(A, l, P, Q, x, diag, v);
  EXPECT_NEAR(x[0], media, 1e-12);
  EXPECT_NEAR(diag[0], 1.0 / sw, 1e-12);
  EXPECT_NEAR(v[1], media - 10.3, 1e-12);
  EXPECT_NEAR(s0, std::sqrt(svv / 2), 1e-12);
}

}  // namespace
