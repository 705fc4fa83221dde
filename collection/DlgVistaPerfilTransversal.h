// The cross-section survey screen: a map view of the project with the current section
// drawn across the alignment, and a two-line status text. It walks through the sections
// the set-up laid out; for the current one it loads the vertices the cross-section file
// already holds at that chainage and measures points. Each point is projected on the line
// across the alignment, which gives its offset from the alignment and its distance from
// the section, checked against the tolerance and the section's ends, and stored three
// times: as a coded point of the points file, as a "P" reading of the field book, and as
// a vertex of the section. Leaving a section gives its last point the line-end code and
// writes its vertices over that section of the cross-section file, when they changed.
//
// Every write is whole or not at all: a point that cannot be appended to the points file
// is not stored anywhere, and a section that cannot be written keeps the screen on it.
// Everything runs on the user-interface thread.
#pragma once

#include "collection/SeccionesPerfilTransversal.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "planview/CapaCodigo.h"
#include "planview/mapa/VistaMapa.h"
#include "project/BaseCodigos.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPuntos.h"
#include "roadmodel/ConjuntoTransversales.h"

// Kinds of CambiarSeccion.
constexpr int SECCION_ANTERIOR = 0;
constexpr int SECCION_SIGUIENTE = 1;
constexpr int SECCION_EN_PK = 3;
// Half the length of the line across the alignment a point is projected on, metres.
constexpr double SEMILONGITUD_LINEA_SECCION = 1000.0;

class CDlgVistaPerfilTransversal : public CDlgBase {
 public:
  explicit CDlgVistaPerfilTransversal(CWnd* padre = nullptr);
  ~CDlgVistaPerfilTransversal() override;

  // Before the run: 1 ready; 0 after its box (points file unreadable, alignment
  // unreadable, the cross-section index cannot be built, no section line at the first
  // section's chainage).
  int Iniciar(const char* rutaEje, const char* rutaTransversales, const char* rutaPuntos,
              const CVectorBloques<RegPkSeccion>* secciones, double tolerancia, int pedirCodigo,
              const char* rutaReferencia, double excesoIzquierdo, double excesoDerecho);

  // Measures and stores one point: 1 stored, 0 not (also while another measurement runs).
  int MedirPunto();
  // 0 previous, 1 next, 3 the section at the chainage of TextoPk.
  void CambiarSeccion(int tipo);
  // The index of the section for chainage pk (see the .cpp).
  int BuscarSeccion(double pk) const;
  // 1 when the points file shows the current section's line ended.
  int SeccionCerrada();

  int IndiceSeccion() const { return indiceSeccion; }
  int SiguienteNumero() const { return siguienteNumero; }
  const char* TextoPk() const { return textoPk; }
  const char* TextoEstado() const { return textoEstado; }
  const CVectorBloques<RegPuntoTransversal>& VerticesSeccion() const { return verticesSeccion; }
  const RegPunto& PuntoActual() const { return puntoActual; }
  int Midiendo() const { return midiendo; }
  CVistaMapa& Mapa() { return mapa; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // One measurement: the reading, the point and where it lies on the section line (o the
  // offset from the alignment, d the distance from the section, metres).
  struct RegMedidaSeccion {
    double distancia, hz, v;
    RegPunto3D xyz;
    double o, d;
  };
  // The steps of MedirPunto after the guard.
  int MedirPuntoProtegido();
  // 1 inside the tolerance and the section's ends, or when the surveyor keeps it all the same.
  int AceptarLimites(double o, double d);
  // The point into the points file, the field book and the section: 0 (nothing stored)
  // when the points file cannot take it.
  int GuardarPunto(const RegMedidaSeccion& medida);
  int MedirYProyectar(double* distancia, double* hz, double* v, RegPunto3D* xyz, double* o,
                      double* d);
  int ComprobarLimites(double o, double d);
  int PedirCodigo();
  int AnadirPuntoFichero(const RegPunto* punto);
  int AnadirLecturaLevantamiento(long numero, double distancia, double hz, double v,
                                 const char* codigo);

  int CalcularSiguienteNumero(const char* rutaPuntos);
  int CrearLineaSeccion(double pk);
  int ProyectarEnSeccion(const RegPunto3D& punto, double* o, double* d);
  void PrepararVista();
  void DibujarProyecto(const int* elementos, int n);
  void CargarSeccion();
  void DibujarSeccion();
  int GrabarSeccion();
  void CerrarSeccion();
  void EditarSeccion();
  void ActualizarEstado(const RegPunto3D* punto);
  void MostrarEstado();
  void ConstruirCapas();
  void LiberarCapas();
  void AnadirPuntoAVista();
  int Terminar();
  const RegPkSeccion& Seccion() const { return *secciones.ConsultarElementoExistente(indiceSeccion); }

  // Bar and menu.
  static void AlPulsarMedirPerfilTransversal(void* vista, void* pantalla);
  static void AlPulsarAnteriorPerfilTransversal(void* vista, void* pantalla);
  static void AlPulsarSiguientePerfilTransversal(void* vista, void* pantalla);
  void MostrarMenuPerfilTransversal();
  void AlElegirIrAPkPerfilTransversal();
  void AlElegirEditarSeccionPerfilTransversal();
  void AlElegirPropiedadesPerfilTransversal();
  void AlElegirCapasPerfilTransversal();

  int siguienteNumero = 1;
  char rutaEje[256] = "";
  char rutaTransversales[256] = "";
  char nombreTransversales[256] = "";
  char rutaPuntos[256] = "";
  char textoPk[256] = "";
  RegElementoEje* registrosEje = nullptr;
  int numRegistrosEje = 0;
  RegElementoEje lineaSeccion[2] = {};
  double tolerancia = 0.0;
  int indiceSeccion = 0;
  int pedirCodigo = 0;
  CVectorBloques<RegPkSeccion> secciones{128};
  char ultimoCodigo[256] = "";
  char rutaReferencia[256] = "";
  double excesoIzquierdo = 0.0;
  double excesoDerecho = 0.0;
  char textoEstado[520] = "";
  RegPunto puntoActual{};
  char codigoMapa[300] = "";
  CVectorBloques<RegPuntoTransversal> verticesSeccion{128};
  CVectorBloques<RegPuntoTransversal> verticesCargados{128};
  CConjuntoTransversales conjunto;
  int midiendo = 0;
  int iniciando = 0;
  bool teclasTomadas = false;
  CVectorBloques<RegCapaCodigo> capasCodigo{128};
  CVectorBloques<RegCodigo> codigosSeccion{128};
  CVistaMapa mapa;
};
