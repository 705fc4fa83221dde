// The navigation shared by the record editors (bases, points, vertical-alignment vertices,
// longitudinal profile, superelevation): a row of buttons moves to the first, previous,
// next and last record, deletes the record shown, starts a new record or searches one in
// the record chooser; the record shown is written back, when the user changed it, before
// the editor moves away from it or closes with OK. The editors keep no copy of the file:
// every step counts, reads and formats the records through the record-file layer, and
// every change rewrites the file at once (a changed record in one atomic replacement).
//
// The caller sets the file, the record to show first (-1: the editor's choice) and the
// mode, runs the editor modally and reads the file afterwards:
//   modo 0  enter one new record and close (bases only; registro -1)
//   modo 1  the file holds no record: open in the new-record state
//   modo 2  browse the file
//   modo 3  browse from the record the caller chose (vertical alignment)
// The editor returns IDOK after OK and IDCANCEL after Cancel; the file may have changed
// either way.
//
// Two states: browsing, and new record (the navigation and action buttons hidden), entered
// by the new-record button, by opening in modo 1 and by deleting the last record, and left
// by a successful OK insertion or by Cancel.
#pragma once

#include <string>

#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"
#include "project/RegistrosFichero.h"
#include "tools/TextosRegistro.h"

// What tells the editors apart, besides their fields.
struct RegTipoEditor {
  int tipoRegistro;    // TIPO_FICHERO_BASES, _PUNTOS or _RASANTE
  int indiceBorrado;   // (0,3,n) when a deletion fails
  int indiceGuardado;  // (0,3,n) when storing a record fails
  int indiceRepetido;  // (0,3,n) when a new record's key is in the file already; 0: none
  // "<" and ">" hidden where there is no record to move to, instead of disabled.
  bool ocultarFlechas = false;
  // The question before a deletion; null: catalogue text (0,4,127).
  const char* preguntaBorrado = nullptr;
};

class CDlgEdicionRegistros : public CDlgBase {
 public:
  // Before the run.
  void FijarFichero(const char* fichero);
  void FijarRegistroActual(int registro) { registroActual_ = registro; }
  void FijarModo(int modo) { modo_ = modo; }

  const char* Fichero() const { return fichero_; }
  int RegistroActual() const { return registroActual_; }
  int Modo() const { return modo_; }
  int Anadiendo() const { return anadiendo_; }
  const RegTextosRegistro& Celdas() const { return celdas_; }

 protected:
  CDlgEdicionRegistros(UINT plantilla, CWnd* padre, const RegTipoEditor& tipo);

  // How an after-store action was reached.
  enum class Almacenado { Cambiado, SinCambios, Nuevo, NuevoSinRegistro };

  // ---- What each editor gives ----
  // Whether the editor can open at all (checked before it is shown; false ends it at once).
  virtual bool PuedeAbrir() { return true; }
  // Title and labels, before and after the base start (the title bar's texts first).
  virtual void PrepararTitulo() = 0;
  virtual void PrepararEtiquetas() = 0;
  // The cell texts of record n (the record layer's formatting); 1/0.
  virtual int LlenarCeldas(RegTextosRegistro* celdas, int n) = 0;
  // The cell texts, or the new-record defaults, into the field texts.
  virtual void CeldasATextos() = 0;
  virtual void TextosPorDefecto() = 0;
  // The editor's checks, each a failing exchange with the focus on its field; a record of
  // the same key counts only at another position than `propia` (-1: any position).
  virtual void ComprobarCampos(CDataExchange* dx, int propia) = 0;
  // Record RegistroActual() read from the file as the record read; 1/0.
  virtual int LeerRegistroActual() = 0;
  // The field texts (read back) into the built record.
  virtual void ConstruirRegistro() = 0;
  // The built record equals the record read within the editor's tolerances.
  virtual bool SinCambios() const = 0;
  // The built record in place of record RegistroActual(), or as a new record; 1/0.
  virtual int AlmacenarCambio() = 0;
  virtual int InsertarNuevo() = 0;
  // The built record's key is in the file already.
  virtual bool ExisteClave() const = 0;
  // Where the editor starts in modo 2 and 3, and whether it then moves to the last record.
  virtual int RegistroInicial() const { return registroActual_ < 0 ? 0 : registroActual_; }
  virtual bool SaltarAlUltimoAlAbrir(int cuenta) const = 0;
  // After a record was stored (or found unchanged); nothing by default.
  virtual void TrasAlmacenar(Almacenado como) { (void)como; }
  // What a record shown or the new-record state changes besides the fields.
  virtual void MostrarExtras() {}

  // ---- The navigation ----
  void ActualizarBotonesNavegacion();
  void MostrarRegistroActual();
  int ValidarCampos();
  int GuardarRegistroActual();
  void MostrarBotonesNavegacion();
  void OcultarBotonesNavegacion();
  void IniciarRegistroNuevo();

  // The field texts into their controls, or one text into one control; texts put there by
  // the editor start nothing.
  void PonerTextos();
  void PonerTexto(int idControl, const char* texto);
  bool PoniendoTextos() const { return poniendoTextos_; }
  // The typed key is another record's: the exchange fails with the repeated-key message,
  // the focus on the key's field.
  void RechazarClaveRepetida(CDataExchange* dx, int idControl);
  const RegTipoEditor& Tipo() const { return tipo_; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  enum class Movimiento { Primero, Anterior, Siguiente, Ultimo };
  void Mover(Movimiento movimiento);
  void Buscar();
  void Borrar();
  // OK in the new-record state: the record inserted, the editor stays open.
  void AceptarNuevo();
  // OK of modo 0: the record added, the editor closes.
  void AceptarSinRegistro();
  void MostrarBotones(int mostrar);
  // The records of the file as the record layer counts those of the editor's kind (-1 when
  // it cannot be read): a line that is no record of that kind holds no place.
  int ContarRegistrosFichero() const;

  RegTipoEditor tipo_;
  int registroActual_ = -1;
  int modo_ = 2;
  int anadiendo_ = 0;
  char fichero_[260] = "";
  RegTextosRegistro celdas_;
  bool poniendoTextos_ = false;
  CBotonImagen botonNuevo_;
  CBotonImagen botonBorrar_;
  CBotonImagen botonBuscar_;
};

// The editors whose records are one structure of the record layer, kept in the order of a
// comparison (null: the file's own order): the record shown is read into `leido_`, the
// field texts are built into `construido_`, which is stored in place of the record shown
// or as a new record, and whose key is looked up in the file.
template <typename Registro>
class CDlgEdicionRegistrosDe : public CDlgEdicionRegistros {
 protected:
  using Comparacion = int (*)(const void*, const void*);

  CDlgEdicionRegistrosDe(UINT plantilla, CWnd* padre, const RegTipoEditor& tipo,
                         Comparacion comparar)
      : CDlgEdicionRegistros(plantilla, padre, tipo), comparar_(comparar) {}

  int LeerRegistroActual() override {
    return LeerRegistro(Fichero(), Tipo().tipoRegistro, &leido_, RegistroActual());
  }
  int AlmacenarCambio() override {
    // One rewrite: the file holds the old record or the new one, never neither.
    return ReemplazarRegistro(Fichero(), Tipo().tipoRegistro, sizeof(Registro), RegistroActual(),
                              &construido_, comparar_);
  }
  int InsertarNuevo() override {
    return InsertarRegistro(Fichero(), Tipo().tipoRegistro, sizeof(Registro), &construido_,
                            comparar_);
  }
  bool ExisteClave() const override {
    return ExisteRegistroConClave(Fichero(), Tipo().tipoRegistro, sizeof(Registro),
                                  &construido_) == 1;
  }

  Registro leido_{};
  Registro construido_{};

 private:
  Comparacion comparar_;
};
