// The profile survey: the surveyor walks a road, path or ditch and measures one point after
// another from the station; every stored point extends a coded line in the project's
// points file (the master copy), from which the alignment, the vertical alignment and the
// longitudinal profile are rebuilt (FicherosPerfil.h). A survey can stop and be taken up
// again on the same alignment later.
//
// Codes, with C the configuration's alignment code, N the alignment's name and U the
// surveyor's code: the first point "C I,N" ("C I,N,U"), every later one "C" ("C,U"). The
// line ends at an end marker "C F" or where another alignment's start follows it.
//
// One survey object lives on the stack of the set-up screen's OK for one survey:
//   CSesionPerfil sesion;
//   if (sesion.Iniciar(ruta, rasante, longitudinal, actual)) sesion.Ejecutar();
// Everything runs on the user-interface thread. Without a view (tests) MedirPunto,
// BorrarUltimoPunto and ReconstruirFicheros work on the files alone.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

class CComboSufCodigos;
class CDlgVistaTomaPerfil;
class CVistaMapa;
struct RegElementoVentana;

class CSesionPerfil {
 public:
  CSesionPerfil();
  ~CSesionPerfil();
  CSesionPerfil(const CSesionPerfil&) = delete;
  CSesionPerfil& operator=(const CSesionPerfil&) = delete;

  // Prepares the survey of that alignment: the points file (asked for when the project has
  // none), the derived paths, the project's components when establecerActual is set, the
  // line and the next number. 0, with its box and nothing changed, when refused.
  int Iniciar(const char* rutaEje, bool grabarRasante, bool grabarLongitudinal,
              bool establecerActual);
  // After a refusal: true when it was the alignment itself that was refused (its name, or
  // the surveyor's No to replacing what it holds), so that another may be chosen.
  bool EjeRechazado() const { return ejeRechazado_; }
  // The project's points file into rutaPuntos (asked for when none); 1/0.
  int ObtenerFicheroPuntos();
  // Reads the line from the points file: the pending start, the closed flag, the last
  // point and its chainage; the number of points of the line (0 also when the
  // configuration cannot be read).
  int ExplorarLinea();
  // The largest number among the point names plus 1, at least 1; always 1.
  int CalcularSiguienteNumero(int* numero);
  // The view, with the files rebuilt before and after it; 1 when it ended with OK.
  int Ejecutar();
  // The three files rebuilt from the line; 1 written (or nothing to write), 0 failed.
  int ReconstruirFicheros();
  // One reading stored as the next point of the line; 1 stored, 0 not.
  int MedirPunto();
  // Appends the point's line to the points file whole or not at all; 1/0 after its box.
  int AnadirPuntoFichero(const RegPunto* punto);
  // Removes the line's last point (only when it is the file's last point).
  void BorrarUltimoPunto();

  // The view's callbacks (the survey object is the data word).
  static void IniciarVistaSesionPerfil(CVistaMapa* vista, void* sesion);
  static void AlPulsarMedirSesionPerfil(CVistaMapa* vista, void* sesion);
  static void MostrarMenuSesionPerfil(void* pantalla, void* vista, RegElementoVentana* elemento);
  static void AlPulsarCodigoSesionPerfil(void* vista, void* sesion);
  static void AlPulsarBorrarSesionPerfil(void* vista, void* sesion);
  static void AlPulsarMedirBarraSesionPerfil(void* vista, void* sesion);
  static void AlElegirPropiedadesSesionPerfil(CDlgVistaTomaPerfil* pantalla);
  static void AlElegirCapasSesionPerfil(CDlgVistaTomaPerfil* pantalla);

  // What the survey holds, for its screens and tests.
  bool HayUltimoPunto() const;
  const RegPunto3D& UltimoPunto() const { return ultimoPunto; }
  double PkAcumulado() const { return pkAcumulado; }
  int SiguienteNumero() const { return siguienteNumero; }
  bool InicioPendiente() const { return inicioPendiente != 0; }
  bool LineaCerrada() const { return lineaCerrada != 0; }
  bool BorrarPermitido() const { return borrarPermitido != 0; }
  void PermitirBorrar() { borrarPermitido = 1; }
  const RegPunto& PuntoActual() const { return puntoActual; }
  const char* RutaPuntos() const { return rutaPuntos; }
  const char* RutaRasante() const { return rutaRasante; }
  const char* RutaLongitudinal() const { return rutaLongitudinal; }
  const char* CodigoUsuario() const { return codigoUsuario; }
  void FijarCodigoUsuario(const char* codigo);
  CDlgVistaTomaPerfil* Vista() const { return vista; }
  // The status text of the view: last point and running chainage.
  void TextoEstado(char* texto, int tamano) const;

 private:
  int LeerLinea(CVectorBloques<RegPunto>* todos, CVectorBloques<RegPunto>* linea);
  bool ComprobarEjeSustituible(int puntosLinea);
  int CrearFicherosQueFaltan();
  void FormarCodigo(char* codigo, int tamano) const;
  void ReiniciarLinea();
  void MostrarEstado();
  void DibujarProyecto(CVistaMapa* vista);
  void AnadirPuntoAVista(CVistaMapa* vista, const RegPunto3D* anterior);

  RegPunto3D ultimoPunto;
  CVectorBloques<RegPunto> puntos;
  char rutaPuntos[256];
  char rutaEje[257];
  char nombreEje[256];
  char rutaRasante[257];
  char rutaLongitudinal[258];
  RegPunto puntoActual;
  double pkAcumulado;
  unsigned char inicioPendiente, lineaCerrada, borrarPermitido, grabarRasante, grabarLongitudinal;
  CDlgVistaTomaPerfil* vista;
  char rutaBaseCodigos[256];
  char codigoUsuario[260];
  int siguienteNumero;
  CComboSufCodigos* controlCodigos;
  // Set once this survey stored or removed a point of the line: only then may the files of
  // an empty line be rewritten (a view closed unused leaves an alignment as it was).
  bool lineaCambiada_ = false;
  bool ejeRechazado_ = false;
};
