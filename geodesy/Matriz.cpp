/*
 * Stores a matrix row by row in one block and reaches its elements through the checked operator(),
 * on which the operators and solvers are built. Results are returned as new matrices, so operands
 * stay unchanged except in the compound assignments. Systems are solved in two ways:
 * ResolverSistema eliminates on its own copies, while Inversa and ResolverMinimosCuadrados convert
 * to newmat, catch what it throws and leave NaN as the result. The two adjustment functions
 * combine these pieces into solution, cofactors and residuals.
 */
#include "geodesy/Matriz.h"

#include <newmat/newmat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "platform/base/files.h"
#include "platform/base/messagebox.h"

// Inversa only adds to this count, while ResolverMinimosCuadrados sets it to 0 before it starts.
int g_ErroresNewmat = 0;

namespace {

// The target of an access that failed its checks: it belongs to no matrix, so
// a write through a bad index or into a matrix without storage goes nowhere.
double& Descarte() {
  thread_local double valor = 0.0;
  // Cleared on each call, so a value written through one bad access is not read back by the next.
  valor = 0.0;
  return valor;
}

void MostrarError(const char* texto) {
  MessageBox(nullptr, texto, "Error", MB_OK | MB_ICONERROR);
}

constexpr double kNoNumero = std::numeric_limits<double>::quiet_NaN();

// Copies a matrix into a newmat matrix of the same shape.
NEWMAT::Matrix ANewmat(const CMatriz& a) {
  // newmat also counts rows and columns from 1, so the indices carry over unchanged.
  NEWMAT::Matrix m(a.NumFilas(), a.NumColumnas());
  for (int i = 1; i <= a.NumFilas(); ++i) {
    for (int j = 1; j <= a.NumColumnas(); ++j) m(i, j) = a(i, j);
  }
  return m;
}

}  // namespace

// --- CMatriz -----------------------------------------------------------------

CMatriz::CMatriz() : sinDatos(1), filas(0), columnas(0), elementos(nullptr) {}

// The default constructor runs first and sets elementos to null, so the Liberar inside Dimensionar
// has nothing to free.
CMatriz::CMatriz(int nFilas, int nColumnas) : CMatriz() {
  Dimensionar(nFilas, nColumnas);
}

CMatriz::CMatriz(const CMatriz& origen) : CMatriz() {
  Dimensionar(origen.filas, origen.columnas);
  for (int i = 1; i <= filas; ++i) {
    for (int j = 1; j <= columnas; ++j) (*this)(i, j) = origen(i, j);
  }
}

CMatriz::~CMatriz() {
  Liberar();
}

void CMatriz::Dimensionar(int nFilas, int nColumnas) {
  Liberar();
  if (nFilas < 1) nFilas = 1;
  if (nColumnas < 1) nColumnas = 1;
  // The product is formed in 64 bits because two int counts can overflow: 50000 × 50000 is
  // 2500000000, above INT_MAX, and is treated like a failed allocation. The nothrow form returns
  // null instead of throwing, so both cases share one branch.
  const long long total = static_cast<long long>(nFilas) * nColumnas;
  double* memoria = total <= INT_MAX ? new (std::nothrow) double[total] : nullptr;
  if (memoria == nullptr) {
    MostrarError("Memoria insuficiente");
    filas = columnas = 0;  // loops over the matrix do nothing
    return;
  }
  filas = nFilas;
  columnas = nColumnas;
  elementos = memoria;
  sinDatos = 0;
  // Must come after the fields are set, since it writes through operator(), which checks the
  // counts and sinDatos. The new block holds indeterminate values until then.
  PonerCeros();
}

void CMatriz::Liberar() {
  delete[] elementos;
  // The null pointer makes a second Liberar, such as the destructor's, harmless. The row and
  // column counts are not changed here.
  elementos = nullptr;
  sinDatos = 1;
}

void CMatriz::PonerCeros() {
  for (int i = 1; i <= filas; ++i) {
    for (int j = 1; j <= columnas; ++j) (*this)(i, j) = 0.0;
  }
}

CMatriz& CMatriz::Identidad() {
  for (int i = 1; i <= filas; ++i) {
    for (int j = 1; j <= columnas; ++j) (*this)(i, j) = i == j ? 1.0 : 0.0;
  }
  return *this;
}

// Both checks run, so one access can show two messages.
long CMatriz::Posicion(int i, int j) const {
  bool valido = true;
  if (i < 1 || i > filas || j < 1 || j > columnas) {
    MostrarError("Índice fuera de rango");
    valido = false;
  }
  if (sinDatos) {
    MostrarError("Matriz no inicializada");
    valido = false;
  }
  // In a 3 × 4 matrix, (2, 3) gives (2 - 1) * 4 + (3 - 1) = 6, the seventh element stored.
  return valido ? static_cast<long>(i - 1) * columnas + (j - 1) : -1;
}

double& CMatriz::operator()(int i, int j) {
  const long k = Posicion(i, j);
  return k < 0 ? Descarte() : elementos[k];
}

double CMatriz::operator()(int i, int j) const {
  const long k = Posicion(i, j);
  return k < 0 ? 0.0 : elementos[k];
}

CMatriz& CMatriz::operator=(const CMatriz& origen) {
  // Without this test, assigning a matrix to itself would lose its contents, because Dimensionar
  // frees the storage and fills the new one with zeros before the copy.
  if (&origen == this) return *this;
  Dimensionar(origen.filas, origen.columnas);
  for (int i = 1; i <= filas; ++i) {
    for (int j = 1; j <= columnas; ++j) (*this)(i, j) = origen(i, j);
  }
  return *this;
}

// --- CVector -----------------------------------------------------------------

double& CVector::operator()(int i) {
  return CMatriz::operator()(i, 1);
}
double CVector::operator()(int i) const {
  return CMatriz::operator()(i, 1);
}

// --- Comparison and arithmetic ------------------------------------------------

int operator==(const CMatriz& a, const CMatriz& b) {
  // Different shapes are simply unequal and show no message.
  if (a.NumFilas() != b.NumFilas() || a.NumColumnas() != b.NumColumnas()) return 0;
  for (int i = 1; i <= a.NumFilas(); ++i) {
    for (int j = 1; j <= a.NumColumnas(); ++j) {
      // The comparison is exact, without tolerance. NaN differs from itself, so a matrix holding
      // one is not even equal to its own copy.
      if (a(i, j) != b(i, j)) return 0;
    }
  }
  return 1;
}

int operator!=(const CMatriz& a, const CMatriz& b) {
  return a == b ? 0 : 1;
}

namespace {

// a ± b over the part both operands cover; the rest of the result keeps a's
// elements. signo is +1 or -1.
CMatriz SumarConSigno(const CMatriz& a, const CMatriz& b, double signo, const char* mensaje) {
  // Starting from a copy of a fixes the result's shape. With a 2 × 3 and b 3 × 2, the message is
  // shown, the common 2 × 2 part is combined and column 3 keeps a's values.
  CMatriz r(a);
  if (a.NumFilas() != b.NumFilas() || a.NumColumnas() != b.NumColumnas()) MostrarError(mensaje);
  const int nf = std::min(a.NumFilas(), b.NumFilas());
  const int nc = std::min(a.NumColumnas(), b.NumColumnas());
  for (int i = 1; i <= nf; ++i) {
    for (int j = 1; j <= nc; ++j) r(i, j) = a(i, j) + signo * b(i, j);
  }
  return r;
}

}  // namespace

CMatriz operator+(const CMatriz& a, const CMatriz& b) {
  return SumarConSigno(a, b, 1.0, "Las matrices no se pueden sumar");
}

CMatriz operator-(const CMatriz& a, const CMatriz& b) {
  return SumarConSigno(a, b, -1.0, "Las matrices no se pueden restar");
}

CMatriz operator*(const CMatriz& a, const CMatriz& b) {
  if (a.NumColumnas() != b.NumFilas()) MostrarError("Las matrices no se pueden multiplicar");
  // The result has a's rows and b's columns even when the inner sizes differ; the sums then run
  // over the shorter inner size.
  CMatriz r(a.NumFilas(), b.NumColumnas());
  const int nk = std::min(a.NumColumnas(), b.NumFilas());  // never past either operand
  for (int i = 1; i <= a.NumFilas(); ++i) {
    for (int j = 1; j <= b.NumColumnas(); ++j) {
      double suma = 0.0;
      for (int k = 1; k <= nk; ++k) suma += a(i, k) * b(k, j);
      r(i, j) = suma;
    }
  }
  return r;
}

CMatriz operator*(double s, const CMatriz& a) {
  CMatriz r(a);
  for (int i = 1; i <= r.NumFilas(); ++i) {
    for (int j = 1; j <= r.NumColumnas(); ++j) r(i, j) *= s;
  }
  return r;
}

CMatriz operator+(const CMatriz& a) {
  return a;
}

CMatriz& operator+=(CMatriz& a, const CMatriz& b) {
  // The sum is complete in a temporary before the assignment frees a's storage, so a += a works
  // too.
  return a = a + b;
}
CMatriz& operator-=(CMatriz& a, const CMatriz& b) {
  return a = a - b;
}
CMatriz& operator*=(CMatriz& a, const CMatriz& b) {
  // The shape may change: a 2 × 3 matrix times a 3 × 4 one leaves a as 2 × 4.
  return a = a * b;
}
CMatriz& operator*=(CMatriz& a, double s) {
  return a = s * a;
}

CVector operator*(double s, const CVector& v) {
  // The cast selects the CMatriz overload. Without it this function would be the better match and
  // would call itself without end.
  return CVector(s * static_cast<const CMatriz&>(v));
}

CVector& operator*=(CVector& v, double s) {
  v = s * static_cast<const CMatriz&>(v);
  return v;
}

// --- Further operations -------------------------------------------------------

CMatriz Transpuesta(const CMatriz& a) {
  CMatriz r(a.NumColumnas(), a.NumFilas());
  for (int i = 1; i <= r.NumFilas(); ++i) {
    for (int j = 1; j <= r.NumColumnas(); ++j) r(i, j) = a(j, i);
  }
  return r;
}

CMatriz Inversa(const CMatriz& a) {
  const int n = a.NumFilas();
  CMatriz r(n, n);
  try {
    NEWMAT::Matrix m = ANewmat(a);
    NEWMAT::Matrix inversa(n, n);
    // A matrix that is singular or not square makes newmat throw, so this must stay inside the
    // try.
    inversa = m.i();
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) r(i, j) = inversa(i, j);
    }
  } catch (...) {
    // newmat throws its BaseException family (and std::bad_alloc): count it.
    ++g_ErroresNewmat;
    // NaN carries on through later sums and products, so a failed inversion stays visible in
    // results computed from it.
    for (int i = 1; i <= r.NumFilas(); ++i) {
      for (int j = 1; j <= r.NumColumnas(); ++j) r(i, j) = kNoNumero;
    }
  }
  return r;
}

CMatriz Potencia(const CMatriz& a, int n) {
  // Sized by rows on both sides, so the identity returned after the message is square even when a
  // is not.
  CMatriz resultado(a.NumFilas(), a.NumFilas());
  resultado.Identidad();
  if (!a.EsCuadrada() || n < 0) {
    MostrarError("La matriz no se puede elevar");
    return resultado;
  }
  CMatriz base(a);
  // At each pass resultado times base to the power n equals the power asked for. For n = 5:
  // resultado becomes a, n goes 4, 2, 1 while base becomes a² and then a⁴, and the last step gives
  // a⁵. With n = 0 the loop is skipped and the identity remains.
  while (n != 0) {
    if (n % 2 != 0) {
      n -= 1;
      resultado = resultado * base;
    } else {
      n /= 2;
      base = base * base;
    }
  }
  return resultado;
}

double Traza(const CMatriz& a) {
  double suma = 0.0;
  // A matrix that is not square is summed along its shorter side, without a message.
  const int n = std::min(a.NumFilas(), a.NumColumnas());
  for (int i = 1; i <= n; ++i) suma += a(i, i);
  return suma;
}

int EscribirMatriz(const CMatriz& a, const char* ruta) {
  std::string texto;
  char numero[64];
  for (int i = 1; i <= a.NumFilas(); ++i) {
    for (int j = 1; j <= a.NumColumnas(); ++j) {
      std::snprintf(numero, sizeof(numero), "%.8lf\t", a(i, j));
      texto += numero;
    }
    texto += "\n";
  }
  // The text is complete before the file is touched. Each number is followed by a tab, the last
  // one of a row included.
  return platform::ReplaceFileContents(ruta, texto);
}

CVector ResolverSistema(const CMatriz& a, const CVector& b, double* determinante) {
  const int n = a.NumFilas();
  double det = 1.0;
  if (!a.EsCuadrada() || b.NumFilas() != n) {
    MostrarError("El sistema no puede resolverse");
    *determinante = 0.0;
    return CVector(n);
  }
  // The elimination overwrites its matrix and right side, so it works on copies and the caller's a
  // and b stay as they are.
  CMatriz R(a);
  CVector c(b);
  for (int i = 1; i <= n; ++i) {
    // Takes the first usable row at or below the diagonal, not the one with the largest element.
    int j = i;
    while (std::abs(R(j, i)) < 1e-4 && j < n) ++j;
    if (j == n && std::abs(R(n, i)) < 1e-4) MostrarError("El sistema no tiene solución");
    if (j != i) {
      for (int k = 1; k <= n; ++k) std::swap(R(i, k), R(j, k));
      // The right side moves with its row, so each equation stays whole; each exchange also
      // reverses the sign of the determinant.
      std::swap(c(i), c(j));
      det = -det;
    }
    const double p = R(i, i);
    for (int k = i + 1; k <= n; ++k) R(i, k) /= p;
    c(i) /= p;
    // The determinant is the product of the pivots with the sign of the exchanges. For rows (0, 2)
    // and (3, 4) with b = (2, 7), the exchange gives -1, the pivots 3 and 2 make it -6, and c ends
    // as (1, 1).
    det *= p;
    R(i, i) = 1.0;
    // Clearing the column above the pivot as well as below leaves the solution in c without back
    // substitution. Columns before i need no work, as row i is already zero there.
    for (int l = 1; l <= n; ++l) {
      if (l == i) continue;
      const double f = R(l, i);
      for (int k = i + 1; k <= n; ++k) R(l, k) -= f * R(i, k);
      c(l) -= f * c(i);
      R(l, i) = 0.0;
    }
  }
  *determinante = det;
  return c;
}

int ResolverMinimosCuadrados(const CMatriz& a, const CMatriz& b, double* x) {
  // The return value is judged by this count, so errors left from earlier calls must not enter it.
  g_ErroresNewmat = 0;
  const int m = a.NumFilas();
  const int n = a.NumColumnas();
  try {
    NEWMAT::Matrix A = ANewmat(a);
    // Solves (AᵀA) x = Aᵀb. x must have room for one value per column of a, and only the first
    // column of b is read.
    NEWMAT::Matrix N = A.t() * A;
    NEWMAT::Matrix L(m, 1);
    for (int j = 1; j <= m; ++j) L(j, 1) = b(j, 1);
    NEWMAT::Matrix U = A.t() * L;
    NEWMAT::Matrix X = N.i() * U;
    for (int i = 1; i <= n; ++i) x[i - 1] = X(i, 1);
  } catch (...) {
    ++g_ErroresNewmat;
    for (int i = 0; i < n; ++i) x[i] = kNoNumero;
  }
  return g_ErroresNewmat == 0 ? 1 : 0;
}

double ProductoEscalar(const CVector& u, const CVector& w) {
  if (u.NumFilas() != w.NumFilas()) MostrarError("No se puede calcular el producto escalar");
  double suma = 0.0;
  // After the message for unequal lengths, the product covers the elements both vectors have.
  const int n = std::min(u.NumFilas(), w.NumFilas());
  for (int i = 1; i <= n; ++i) suma += u(i) * w(i);
  return suma;
}

CVector ProductoVectorial(const CVector& u, const CVector& w) {
  CVector r(3);
  if (u.NumFilas() != 3 || w.NumFilas() != 3) {
    MostrarError("No se puede calcular el producto vectorial");
    // Still the zeros it was created with, so a misuse gives the null vector.
    return r;
  }
  // For (1, 0, 0) and (0, 1, 0) only the third component is not zero: 1 * 1 - 0 * 0 = 1.
  r(1) = u(2) * w(3) - u(3) * w(2);
  r(2) = u(3) * w(1) - u(1) * w(3);
  r(3) = u(1) * w(2) - u(2) * w(1);
  return r;
}

// --- Least squares --------------------------------------------------------------

int AjustarMinimosCuadrados(CMatriz A, CMatriz l, CMatriz& Q, double* x, double* diagonal,
                            double* sigma0) {
  const int m = A.NumFilas();
  const int n = A.NumColumnas();
  // A and l are passed by value, so Q may be the caller's own A. The solve on the next line
  // inverts the normal matrix again by itself, and its outcome alone decides the return value.
  Q = Inversa(Transpuesta(A) * A);
  if (!ResolverMinimosCuadrados(A, l, x)) return 0;
  for (int i = 1; i <= n; ++i) diagonal[i - 1] = Q(i, i);
  CMatriz X(n, 1);
  for (int i = 1; i <= n; ++i) X(i, 1) = x[i - 1];
  const CMatriz v = A * X - l;
  // The product is a 1 × 1 matrix holding the sum of squared residuals. With 6 equations, 4
  // unknowns and a sum of 0.08, sigma0 is the root of 0.08 / 2, which is 0.2; with no equations to
  // spare it is 0.
  const double s = (Transpuesta(v) * v)(1, 1);
  *sigma0 = m - n > 0 ? std::sqrt(s / (m - n)) : 0.0;
  return 1;
}

double AjustarMinimosCuadradosPonderado(CMatriz A, CMatriz l, CMatriz P, CMatriz& Q, double* x,
                                        double* diagonal, double* v) {
  const int m = A.NumFilas();
  const int n = A.NumColumnas();
  const CMatriz T = Transpuesta(A) * P;
  const CMatriz N = T * A;
  Q = Inversa(N);
  // x comes straight from Q, without a second solve, so NaN from a failed inversion passes into x,
  // diagonal and v.
  const CMatriz X = Q * (T * l);
  for (int i = 1; i <= n; ++i) {
    x[i - 1] = X(i, 1);
    diagonal[i - 1] = Q(i, i);
  }
  const CMatriz V = A * X - l;
  for (int i = 1; i <= m; ++i) v[i - 1] = V(i, 1);
  const double s = ((Transpuesta(V) * P) * V)(1, 1);
  // Tested only after x, diagonal and v are filled, so they are delivered even when m equals n;
  // the division below needs m - n of at least 1.
  if (m - n < 1) return 0.0;
  return std::sqrt(s / (m - n));
}
