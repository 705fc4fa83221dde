// CDlgLeerPunto: the shared point-entry screen "Leer Punto". The point can be typed,
// measured with the instrument, taken from the project's points or bases file (by name,
// stepping through the file, or from the file's table), or picked on the map.
//
//   CDlgLeerPunto picker(this);
//   picker.EstablecerPunto(&punto, 0);        // the current point (may be unset)
//   if (picker.DoModal() == IDOK) {
//     punto = picker.Punto();                 // and OrigenTexto() / NombreResultado()
//   }
//
// The origin text says where the point comes from: (2,9,176) typed or measured, "P_name"
// a point of the points file, (2,9,52) followed by the name a base, "CAD" another map
// entity's point. OK refuses coordinates that are not numbers (an empty edit among them).
//
// The caller's point proposes the first point of the points file when it is unset
// (SIN_VALOR_PUNTO_LEIDO in X or Y); any set point, (0, 0) included, is shown as it is.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"
#include "instrument/BotonImagen.h"
#include "project/RegistrosPuntos.h"

class CVistaMapa;

constexpr double SIN_VALOR_PUNTO_LEIDO = -99999999.0;

// Installs the picker in the entries that the data-collection screens call.
void InstalarPantallasReplanteo();

// The picker behind the other screens' point entries (each 1 with the accepted point, 0 when
// cancelled): a whole points-file record, its name included; a stake-out design point with
// its origin text (TAM_ORIGEN_PUNTO bytes), opened at point `numero` when above 0; the older
// stake-out's design point with its name (256 bytes).
int ElegirRegistroPuntoConPicker(RegPunto* punto);
int ElegirPuntoReplanteoConPicker(RegPunto3D* punto, int numero, char* origen);
int ElegirPuntoAnteriorConPicker(CWnd* padre, const RegPunto3D& inicial, RegPunto3D* punto,
                                 char* nombre);

class CDlgLeerPunto : public CDlgBase {
 public:
  explicit CDlgLeerPunto(CWnd* padre = nullptr);

  void EstablecerPunto(const RegPunto3D* punto, int modo);
  void EstablecerPuntoNumero(const RegPunto3D* punto, int numero, int modo);
  // The setters that no screen calls: two kept values, and "Medir" hidden.
  void FijarValor1(int valor) { valor1_ = valor; }
  void FijarValor2(int valor) { valor2_ = valor; }
  void OcultarControlMedir() { mostrarControlMedir_ = 0; }
  // Before DoModal: no measuring by the instrument ("Medir" disabled, the capture key does
  // nothing), and the prompt that names the point asked for, shown as the title.
  void DesactivarMedicion() { medicionDesactivada_ = 1; }
  void FijarIndicacion(const char* texto);

  const RegPunto3D& Punto() const { return punto_; }
  const char* OrigenTexto() const { return origen_; }
  const char* NombreResultado() const { return nombreResultado_; }
  int Fuente() const { return fuente_; }

  // The view set-up of "CAD <" (data: the picker), run on the view's worker.
  static void PrepararVistaSeleccion(CVistaMapa* vista, void* picker);

  BOOL PreTranslateMessage(MSG* mensaje) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSeleccionarEnPlano();
  void OnMedir();
  void OnBuscar();
  void OnTabla();
  void OnPaso(int paso);
  void OnFuente(int fuente);
  void OnDibujoPuntos();
  void OnFocoCoordenada();
  int ValidarCoordenadas();
  void LlenarDesdePunto(const RegPunto& p);
  void LlenarDesdeBase(const RegBase& b, const char* nombreOrigen, bool conBusqueda);
  void MostrarCoordenadas();
  void SoltarTeclas();

  char ficheroPuntos_[256] = "";
  char ficheroBases_[256] = "";
  int modo_ = 0;
  int mostrarMedir_ = 1;
  char origen_[256] = "";
  RegPunto3D punto_{-1.0, -1.0, -1.0};
  char nombreResultado_[257] = "";
  int mostrarControlMedir_ = 1;
  CString x_, y_, z_, busqueda_;
  int fuente_ = -1;
  CString codigo_, etiqueta_, nombre_;
  CBotonImagen botonDibujo_;
  CButton botonTabla_, botonBuscar_, botonMedir_, botonPlano_;
  bool teclasTomadas_ = false;
  int valor1_ = 0;
  int valor2_ = 0;
  int medicionDesactivada_ = 0;
  char indicacion_[256] = "";
};
