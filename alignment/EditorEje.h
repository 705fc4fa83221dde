// CEditorEje: the alignment editor behind "Edición de Ejes". It holds an alignment of
// layout-B records (a CEje it does not own), the element being edited and its index;
// it checks and applies every field change and every confirmation, re-chains the
// elements that follow an edit, deletes and splits elements and saves the file. It talks
// to its view only through the fifteen abstract operations below, so that the screen
// (alignment/ventanas/DlgEdicionEjes) and a test's fake view can both stand behind it.
//
// The last record of the alignment is always the element being entered next: confirming
// it appends the record of its end, so the alignment grows by one element a confirmation.
//
// Texts: chainage, x, y, radius, parameter and length "%0.3lf" metres; the azimuth
// "%0.6lf" gons (the screen shows it in the display angle unit). A setter takes its
// value only when the text differs in number from what the field shows now, so a value
// shown and read back unchanged changes nothing.
#pragma once

#include "alignment/Eje.h"
#include "alignment/RegistroElementoEjeEdicion.h"

// Bits of the field mask: which fields may be typed into.
constexpr int CAMPO_PK = 1;
constexpr int CAMPO_X = 2;
constexpr int CAMPO_Y = 4;
constexpr int CAMPO_AZIMUT = 8;
constexpr int CAMPO_PARAMETRO = 16;
constexpr int CAMPO_RADIO = 32;
constexpr int CAMPO_LONGITUD = 64;
constexpr int MASCARA_TODOS = 127;       // the first element: everything
constexpr int MASCARA_TRAS_RECTA = 120;  // azimuth, parameter, radius, length
constexpr int MASCARA_TRAS_CURVA = 112;  // parameter, radius, length

// Bytes of one formatted field.
constexpr int TAM_TEXTO_CAMPO_EJE = 64;

class CEditorEje {
 public:
  CEditorEje();
  virtual ~CEditorEje();
  CEditorEje(const CEditorEje&) = delete;
  CEditorEje& operator=(const CEditorEje&) = delete;

  // ---- The view (activo: 1 enables the field, 0 disables it; texto already formatted) --
  virtual void MostrarTipo(int activo, const char* texto) = 0;
  virtual void MostrarPk(int activo, const char* texto) = 0;
  virtual void MostrarX(int activo, const char* texto) = 0;
  virtual void MostrarY(int activo, const char* texto) = 0;
  // texto in gons.
  virtual void MostrarAzimut(int activo, const char* texto) = 0;
  virtual void MostrarRadio(int activo, const char* texto) = 0;
  virtual void MostrarParametro(int activo, const char* texto) = 0;
  virtual void MostrarLongitud(int activo, const char* texto) = 0;
  // Element indice - 1 was split in two.
  virtual void ElementoDividido(int indice) = 0;
  virtual void NotificarReservada1() = 0;
  // Every field shows "0.000".
  virtual void LimpiarCampos() = 0;
  // Element i in every field, without touching the element being edited.
  virtual void MostrarElemento(int i) = 0;
  virtual void NotificarReservada2() = 0;
  // An error box with the text.
  virtual void MostrarError(const char* texto) = 0;
  // The controls take the texts set so far.
  virtual void Refrescar() = 0;

  // ---- The alignment and the element being edited -------------------------------------
  // The alignment to edit, from index 0; an empty one receives a cleared record.
  void AsignarEje(CEje* nuevo);
  // Element i becomes the one edited (a copy), not modified, and is shown.
  void Seleccionar(int i);
  // The element edited is appended (when it is the last record, or the alignment is
  // empty) or replaces record indice; the fields are cleared and the last record selected.
  void AnadirActual();
  // The element edited is record indice again, shown.
  void RestaurarActual();
  int ObtenerIndice() const { return indice; }
  const RegElementoEjeEdicion& Actual() const { return actual; }
  int Modificado() const { return modificado ? 1 : 0; }
  CEje* Eje() const { return eje; }

  // ---- Field setters: 1 unless a check refused the value (then nothing is stored) -------
  int CambiarPk(const char* texto);
  int CambiarX(const char* texto);
  int CambiarY(const char* texto);
  // texto in gons; refused below 0 or from 400 on (0,9,65).
  int CambiarAzimut(const char* texto);
  // texto in the display angle unit: nothing when it is, in number, the azimuth as the
  // screen shows it now; else CambiarAzimut with the value in gons at full precision.
  int CambiarAzimutMostrado(const char* texto);
  // Refused below 0 ("ERROR: Parámetro del eje inválido", then (0,9,66)); a clothoid's
  // length follows A² / R.
  int CambiarParametro(const char* texto);
  // A clothoid's length follows A² / R; a clothoid ending on a straight must follow an
  // arc (0,9,67), and then takes its length from the arc's radius.
  int CambiarRadio(const char* texto);

  // ---- Confirmation, deletion, splitting, saving ----------------------------------------
  // Confirms the element edited with that length: a new element (the last record) is
  // checked and its end appended as the next record; an existing one, when modified, is
  // checked and the elements after it re-chained. 1 when done; 0 after the error shown
  // ((0,9,68) to (0,9,71)).
  int ConfirmarLongitud(const char* texto);
  // Deletes element i after the question (0,4,127), a clothoid left ending on a straight
  // with no curve before it going too; (0,9,101) when there is none to delete.
  void EliminarElemento(int i);
  // Splits element i - 1 at the middle of its chainage range.
  void DividirElemento(int i);
  // The question (0,9,102); on yes the alignment replaces the file whole (an empty one
  // gives an empty file). When the alignment was read only in part, a second question
  // (0,9,104) must be answered yes too, or nothing is written. 1 when written.
  int GuardarEje(const char* fichero);
  // The alignment was read only up to an unreadable line: saving asks first.
  void MarcarEjeIncompleto() { ejeIncompleto = true; }
  bool EjeIncompleto() const { return ejeIncompleto; }

  // ---- Fields ----------------------------------------------------------------------------
  // Shows every field again with its text, enabled by its bit of the mask (Longitud,
  // Radio, Parámetro, Azimut, Y, X, Pk).
  void HabilitarCampos(int mascara);
  // The mask of element i: everything for the first, then by the kind of the element
  // before it (straight: from the azimuth on; arc or clothoid: from the parameter on).
  int MascaraCampos(int i) const;
  // The name of a record type: (0,9,72) straight, (0,9,73) arc, (0,9,74) clothoid.
  static const char* TextoTipoElemento(int tipo);
  // The type from parameter and radius, stored in the record and returned.
  static int DeducirTipo(RegElementoEjeEdicion* registro);
  // MostrarTipo (0, texto); 1.
  int OcultarTipo(const char* texto);

  // The fields of the element edited as the view shows them (one buffer, overwritten by
  // the next call).
  const char* TextoPk();
  const char* TextoX();
  const char* TextoY();
  const char* TextoAzimut();
  const char* TextoParametro();
  const char* TextoRadio();
  const char* TextoLongitud();
  // Gons as the screen shows them: in the display angle unit, "%0.6lf".
  static void FormatearAzimutMostrado(double gons, char* texto, int tam);

 protected:
  bool modificado;
  CEje* eje;
  RegElementoEjeEdicion actual;
  int indice;

 private:
  const char* Formatear(const char* formato, double valor);
  // The value of the text into the field, and modificado, when it differs in number from
  // the text shown.
  void TomarValor(const char* nuevo, const char* mostrado, double* campo);
  int UltimoIndice() const;
  bool EsUltimo() const { return indice == UltimoIndice(); }
  int Activo(int campo) const { return (MascaraCampos(indice) & campo) ? 1 : 0; }
  // Checks of a confirmation against the record before.
  bool ClotoideTrasRectaNoCuadra(const RegElementoEjeEdicion& registro) const;
  // The two confirmations: the confirmed record's index + 1, or 0 when refused.
  int ConfirmarNuevo();
  int ConfirmarExistente();

  char texto[TAM_TEXTO_CAMPO_EJE];
  bool ejeIncompleto;
};

// Element k of the alignment as geometry: made from its record with the radius it starts
// at (CEje::RadioInicialElemento); a clothoid ending on a straight that starts on a curve
// and is longer than its record's length is cut to that length. Null for a record of no
// known type. The caller deletes it.
CElementoEje* CrearElementoEncadenado(CEje* eje, int k);
// Re-chains the alignment from record i: with nuevo, record i becomes it; without, record i
// is deleted (and with it every clothoid left at i ending on a straight with no curve
// before it) and the chaining starts at the record before. Each following record then
// starts where the one before ends, at its end azimuth, its chainage the one before plus
// its length.
void RecalcularDesde(CEje* eje, int i, const RegElementoEjeEdicion* nuevo);
// The records of the alignment file into the (empty) alignment, in layout B with their
// types and lengths (each the chainage of the next record minus its own). 1 when the file
// was read whole or does not exist; 0 when it stops at a line that is no record (its
// number in *lineaErronea, the records before it kept) or cannot be opened (0 there).
int CargarEjeEdicion(const char* fichero, CEje* eje, int* lineaErronea);
