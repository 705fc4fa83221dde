// The program's dense matrix of doubles with 1-based, checked element access,
// its column-vector form, and the least-squares entry points of the station
// adjustment and the transformation fitting.
//
// Misuse (a bad index, a matrix without storage, operands that do not fit) is
// shown in a box with a literal text, caption "Error", and the operation goes
// on without touching memory outside any matrix. Inversion and the normal-
// equation solve go through the newmat library; every error it reports is
// counted in g_ErroresNewmat and never ends the operation or the program.
// Nothing here is thread-aware: the error count is one global.
#pragma once

// Errors reported by the matrix library since it was last set to 0.
extern int g_ErroresNewmat;

class CMatriz {
 public:
  CMatriz();
  CMatriz(int filas, int columnas);
  CMatriz(const CMatriz& origen);
  virtual ~CMatriz();

  // Frees the storage and allocates filas × columnas zeros; a count below 1
  // becomes 1. On allocation failure "Memoria insuficiente" and the matrix
  // is left without storage and with 0 rows and columns.
  void Dimensionar(int filas, int columnas);
  void Liberar();
  void PonerCeros();
  // 1.0 where i = j, 0.0 elsewhere, whatever the shape.
  CMatriz& Identidad();
  int EsCuadrada() const { return filas == columnas ? 1 : 0; }
  int NumFilas() const { return filas; }
  int NumColumnas() const { return columnas; }

  // Element (i, j) from 1. A bad index shows "Índice fuera de rango", a matrix
  // without storage "Matriz no inicializada"; the access then reaches a
  // scratch value outside every matrix.
  double& operator()(int i, int j);
  double operator()(int i, int j) const;

  CMatriz& operator=(const CMatriz& origen);

 protected:
  // The storage index of (i, j), or -1 after the messages of a bad access.
  long Posicion(int i, int j) const;

  int sinDatos;  // 1: no element storage
  int filas;
  int columnas;
  double* elementos;  // filas × columnas, row-major
};

// A column vector: an n × 1 matrix.
class CVector : public CMatriz {
 public:
  CVector() = default;
  explicit CVector(int n) : CMatriz(n, 1) {}
  // Not explicit: a matrix result (s × v, a × b) becomes a vector on assignment.
  CVector(const CMatriz& origen) : CMatriz(origen) {}
  ~CVector() override = default;
  CVector& operator=(const CMatriz& origen) {
    CMatriz::operator=(origen);
    return *this;
  }

  // Element i from 1, checked as the matrix's accessor.
  double& operator()(int i);
  double operator()(int i) const;
  using CMatriz::operator();
};

int operator==(const CMatriz& a, const CMatriz& b);
int operator!=(const CMatriz& a, const CMatriz& b);
CMatriz operator+(const CMatriz& a, const CMatriz& b);
CMatriz operator-(const CMatriz& a, const CMatriz& b);
CMatriz operator*(const CMatriz& a, const CMatriz& b);
CMatriz operator*(double s, const CMatriz& a);
CMatriz operator+(const CMatriz& a);
CMatriz& operator+=(CMatriz& a, const CMatriz& b);
CMatriz& operator-=(CMatriz& a, const CMatriz& b);
CMatriz& operator*=(CMatriz& a, const CMatriz& b);
CMatriz& operator*=(CMatriz& a, double s);
CVector operator*(double s, const CVector& v);
CVector& operator*=(CVector& v, double s);

CMatriz Transpuesta(const CMatriz& a);
// The inverse of a square matrix by newmat. When the library reports an error
// (a singular or non-square matrix) it is counted in g_ErroresNewmat and every
// element of the result is NaN, so that nothing built on it passes for a number.
CMatriz Inversa(const CMatriz& a);
// a to the power n ≥ 0 by squaring; a matrix that is not square or a negative
// exponent shows "La matriz no se puede elevar" and gives the identity.
CMatriz Potencia(const CMatriz& a, int n);
double Traza(const CMatriz& a);
// Each row as "%.8lf\t" per element and a line end; 1 when written.
int EscribirMatriz(const CMatriz& a, const char* ruta);
// a x = b by Gauss–Jordan elimination (first pivot of magnitude 1e-4 or more
// at or below the diagonal), and the determinant of a.
CVector ResolverSistema(const CMatriz& a, const CVector& b, double* determinante);
// Least squares of a x = b through the normal equations; x gets columns(a)
// values. 1 on success, 0 when the library reported an error.
int ResolverMinimosCuadrados(const CMatriz& a, const CMatriz& b, double* x);

double ProductoEscalar(const CVector& u, const CVector& w);
CVector ProductoVectorial(const CVector& u, const CVector& w);

// Unweighted least squares of A x = l: cofactor matrix Q = (AᵀA)⁻¹, the
// solution x (n values), the diagonal of Q (n values) and σ0. 1 on success;
// 0 when the solve failed (Q and x written, diagonal and σ0 untouched).
int AjustarMinimosCuadrados(CMatriz A, CMatriz l, CMatriz& Q, double* x, double* diagonal,
                            double* sigma0);
// Weighted least squares with the weight matrix P: Q = (AᵀPA)⁻¹, x, the
// diagonal of Q and the residuals v = A x − l (m values). Returns σ0, 0.0
// without redundancy. It reports no failure: the caller judges the solve.
double AjustarMinimosCuadradosPonderado(CMatriz A, CMatriz l, CMatriz P, CMatriz& Q, double* x,
                                        double* diagonal, double* v);
