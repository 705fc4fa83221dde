// The point readings screen "Lectura de Puntos": the live reading of the instrument, the
// number, code and target height of the next point, and after each measurement the reading
// and the point's coordinates. "Medir", the hardware capture key and the timed reading
// store a point (MedirPunto); "Desp" an offset point; "Gráfico" opens the plan on which the
// points appear as they are measured.
//
// Every stored reading and point reaches the files at once (CAlmacenPuntos): closing with
// OK or Cancel rewrites neither the field book nor the points file. One guard keeps a
// measurement from starting while another runs, whatever starts it (button, capture key,
// timer tick during a message box, the graphic view).
#pragma once

#include <memory>

#include "collection/AlmacenPuntos.h"
#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"
#include "planview/CapaCodigo.h"
#include "tools/ControlCodigos.h"

class CVistaMapa;
class CDlgVistaGraficaCompleta;

// The timer of the timed reading.
constexpr UINT_PTR ID_TEMPORIZADOR_LECTURA = 1551;

class CDlgLecturaPuntos : public CDlgBase {
 public:
  explicit CDlgLecturaPuntos(CWnd* padre = nullptr);
  ~CDlgLecturaPuntos() override;

  // Before the run: the field book the readings are appended to, and profile mode (the
  // points then take the profile's name as code and their chainage goes to its file).
  void FijarFicheroLecturas(const char* fichero);
  void FijarModoPerfil(int perfil) { modoPerfil_ = perfil ? 1 : 0; }

  // Measures and stores one point: 1 stored, 0 nothing stored.
  int MedirPunto();
  // The same on behalf of the graphic view: the live reading paused around it, the code
  // taken from the remembered current code and no question about a target height of 0.
  int MedirPuntoExterno();
  // Stores the measured point, then the offset point described on the offset screen.
  int MedirPuntoDesplazado();
  // The full-screen plan of the project with the measuring bar.
  void MostrarGrafico();
  // Measures and shows without storing anything.
  void MedirSinGrabar();
  void ConmutarLecturaTemporizada();

  const CAlmacenPuntos& Almacen() const { return almacen_; }
  const RegPunto& UltimoPunto() const { return ultimoPunto_; }
  const char* CodigoActual() const { return codigoActual_; }
  bool LecturaTemporizadaActiva() const { return temporizadorActivo_; }
  bool Midiendo() const { return midiendo_; }
  const CVectorBloques<RegCapaCodigo>& CapasCodigo() const { return capasCodigo_; }

  // The graphic view's set-up and bar actions (the view calls them with itself and this
  // screen as data).
  static bool IniciarVista(CVistaMapa* vista, void* pantalla);
  static bool AlPulsarMedir(CVistaMapa* vista, void* pantalla);
  static void AlPulsarMedirBarra(void* vista, void* pantalla);
  static void AlPulsarCodigo(void* vista, void* pantalla);
  static void AlPulsarNumeroPunto(void* vista, void* pantalla);
  static void AlPulsarAlturaPrisma(void* vista, void* pantalla);
  // After a point measured from the view: the point and the lines it joined onto the plan.
  void AnadirUltimoPuntoAVista(CVistaMapa* vista);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // The steps of MedirPunto.
  int MedirPuntoProtegido();
  int ComprobarAlturaPrisma();
  int LeerAlturaPrisma(double* altura);
  int ValidarNumero(long* numero);
  int ResolverRepetido(long* numero);
  int LeerCodigo(char* codigo, char* primero);
  void AlmacenarPunto(long numero, double d, double hz, double v, const char* codigo,
                      const char* primero, int* conCoordenadas, RegPunto3D* xyz);
  // The code field left: its code checked as a measurement would check it (the warning
  // now rather than after a shot), unless a measurement started since, which checks it.
  int IdCampoCodigo() const;
  void ComprobarCodigoAlSalir(unsigned medida);
  int ObtenerModoLectura();
  void MostrarAlerta(int fichero, int grupo, int indice);

  // Display.
  void PonerEtiquetas();
  void VaciarValores();
  void MostrarLectura(const RegLectura& lectura);
  void MostrarCoordenadas(int conCoordenadas, const RegPunto3D& xyz);
  void MostrarNumero(long numero);
  void CargarBotones();
  void CrearControlCodigo();
  void RellenarAlturas();
  void RellenarModos();

  // Commands.
  void EditarLecturas();
  void EditarPuntos();
  void Buscar();
  void Configurar();
  void ConfigurarEquipo();
  void CambiarModo();
  void DetenerTemporizador();
  void MostrarMenuVista();
  void TerminarPantalla();

  CAlmacenPuntos almacen_;
  CVectorBloques<RegCapaCodigo> capasCodigo_;
  char ficheroLecturas_[256] = {};
  char ficheroPuntos_[256] = {};
  char codigoActual_[257] = {};
  RegPunto ultimoPunto_{};
  int modoPerfil_ = 0;
  int modoExterno_ = 0;
  int comprobarAltura_ = 1;
  // The offset point stored instead of a reading while set.
  int desplazadoPendiente_ = 0;
  double distanciaDesplazado_ = 0.0;
  double hzDesplazado_ = 0.0;
  double vDesplazado_ = 0.0;
  double alturaDesplazado_ = 0.0;
  bool temporizadorActivo_ = false;
  bool midiendo_ = false;
  unsigned medidas_ = 0;  // measurements started, for the code check on leaving its field
  bool teclasTomadas_ = false;
  std::unique_ptr<CControlCodigos> controlCodigo_;
  CDlgVistaGraficaCompleta* vista_ = nullptr;
  CBotonImagen botones_[10];
  CFont fuenteValores_;  // the values and their labels, bold
  CFont fuenteCoordenadas_;  // the coordinates, bold, a pixel smaller: a 7-digit northing fits
};
