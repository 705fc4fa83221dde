// The point-code input of the measuring screens (CComboSufCodigos): up to three controls side
// by side in the screen, all owned by the screen's window (each deletes its own object when
// its window goes):
//   1003 CComboCodigos      editable list of the code database's codes
//   1002 CBotonMasCodigo    "+": adds further codes to the text through the codes dialog
//   1001 CComboSufijoLinea  line suffix: point code, or starts, continues, ends, closes a line
// The object also checks code texts against the code database, refuses codes of the other
// kind and, when the configuration allows it, adds new codes to the database. Built without
// controls it is a checker only (the profile survey).
//
// Kinds of screen (tipo): 1 profile survey, 4 point readings, 8 longitudinal-profile codes,
// 10 station readings; the kind says which codes are offered and where the recent ones come
// from.
#pragma once

#include <initializer_list>
#include <utility>

#include "project/BaseCodigos.h"
#include "project/TextosCodigo.h"
#include "tools/ControlCodigos.h"

constexpr int ID_COMBO_SUFIJO_LINEA = 1001;
constexpr int ID_BOTON_MAS_CODIGO = 1002;
constexpr int ID_COMBO_CODIGOS = 1003;

// ---- Lists of codes -------------------------------------------------------------------------
// destino becomes a copy of origen.
void CopiarCodigos(CVectorBloques<RegCodigo>* destino, const CVectorBloques<RegCodigo>& origen);
// Appends to destino every code of origen it lacks (codes compared without case).
void FusionarCodigos(CVectorBloques<RegCodigo>* destino, const CVectorBloques<RegCodigo>& origen);
// The first entry of origen with that code (without case), a point code unless lineas, moves
// to the end of destino; 1 when one moved.
int MoverCodigo(CVectorBloques<RegCodigo>* origen, CVectorBloques<RegCodigo>* destino,
                const char* codigo, bool lineas);
void CopiarEnteros(CVectorBloques<int>* destino, const CVectorBloques<int>& origen);
// The first entry whose trimmed code equals codigo (without case) decides: 1 of the same kind;
// -1 of the other kind, after error box (0,10,49) naming the code and its kind; 0 no entry.
int ComprobarTipoCodigo(const CVectorBloques<RegCodigo>& lista, const char* codigo, int tipoLinea);

// The settings the code operations read, once per operation.
struct RegAjustesCodigos;

// ---- The line-suffix list (1001) ------------------------------------------------------------
class CComboSufijoLinea : public CComboBox {
 public:
  CComboSufijoLinea(CWnd* padre, bool conBotonMas);

  // The line kind of every code added with "+", in order.
  CVectorBloques<int>& TiposPorCodigo() { return tiposPorCodigo_; }
  const CVectorBloques<int>& TiposPorCodigo() const { return tiposPorCodigo_; }
  bool ConBotonMas() const { return conBotonMas_; }
  // Emptied when the code text changes by hand or another code is chosen (only where a "+"
  // button adds codes).
  void OlvidarTipos();
  // The list emptied and filled with the entries given as catalogue (group, index) of file
  // 0, one of them selected.
  void Rellenar(std::initializer_list<std::pair<int, int>> entradas, std::pair<int, int> elegida);
  // The whole text of the selected entry ("" with none).
  CString Elegida() const;
  // Selects the entry of that catalogue text, found ignoring case; none when it is absent.
  void Elegir(int grupo, int indice);
  // The widest entry decides the width of the dropped list.
  void AjustarAnchoLista();

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;

 private:
  // Selection change: the code text ends with the marker of the entry chosen.
  void AplicarSufijo();

  CWnd* padre_;
  int idControlCodigo_ = ID_COMBO_CODIGOS;
  CVectorBloques<int> tiposPorCodigo_{128};
  bool conBotonMas_;
};

// ---- The "+" button (1002) ------------------------------------------------------------------
class CBotonMasCodigo : public CButton {
 public:
  CBotonMasCodigo(CWnd* padre, int tipo);
  void FijarSufijo(HWND sufijo) { sufijo_ = sufijo; }

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override;

 private:
  void AnadirCodigo();

  CWnd* padre_;
  int idControlCodigo_ = ID_COMBO_CODIGOS;
  HWND sufijo_ = nullptr;  // the suffix list, when there is one
  int tipo_;
};

// ---- The code list (1003) -------------------------------------------------------------------
class CComboCodigos : public CComboBox {
 public:
  explicit CComboCodigos(CWnd* padre);
  void FijarSufijo(HWND sufijo) { sufijo_ = sufijo; }

  // The codes offered at the last fill and the code text of that fill (kept only where there
  // is a suffix list, which they drive).
  void FijarCodigos(const CVectorBloques<RegCodigo>& codigos, const char* textoInicial);
  const CVectorBloques<RegCodigo>& ListaCodigos() const { return listaCodigos_; }
  // The suffix list for the code chosen or, with none chosen, the first code of the last fill.
  void ActualizarSufijos(const RegAjustesCodigos& ajustes);
  // The check the handheld ran whenever the control was painted: a single code shown that is
  // not among the codes offered gets the full suffix list. Here it runs once the messages
  // that follow a change of the text have been handled.
  void ComprobarCodigoEscrito();
  void AjustarAnchoLista();

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  void TodosLosSufijos();
  CComboSufijoLinea* Sufijo() const;

  CWnd* padre_;
  int idControlCodigo_ = ID_COMBO_CODIGOS;
  HWND sufijo_ = nullptr;
  CVectorBloques<RegCodigo> listaCodigos_{128};
  char textoInicial_[TAM_TEXTO_CODIGO] = "";
  bool comprobacionPendiente_ = false;
};

// ---- The control ----------------------------------------------------------------------------
class CComboSufCodigos : public CControlCodigos {
 public:
  // The checker: no controls, the code database read into the offered codes.
  explicit CComboSufCodigos(int tipo = 1);
  // The controls in padre at rect (the code list's place), with a "+" button when boton and
  // a suffix list when combo, showing codigo. With a configuration that cannot be read: its
  // box and no controls (every operation on them then does nothing).
  CComboSufCodigos(CWnd* padre, RECT rect, int tipo, bool boton, bool combo, const char* codigo);
  // The lists go; the controls stay with the screen's window.
  ~CComboSufCodigos() override = default;

  void RellenarCodigos(const char* codigo) override;
  int ObtenerCodigos(char* texto) override;
  // One code checked without the controls (the checker): 1 accepted (codigo normalised, with
  // the prefix when it was added to the database), 0 refused after its box.
  int ValidarCodigo(char* codigo);
  // The text of control 1003, every code without and then with the configured prefix, joined
  // with ","; texto unchanged when the control holds no code.
  void NormalizarTexto(CString* texto);
  CString NormalizarTexto() override;
  // Control 1003 shows texto trimmed, without line marker, with the configured prefix.
  void MostrarCodigo(const char* texto);
  void ReiniciarLinea(const char* origen, char* destino) override;
  int ObtenerTipoLinea();
  int ObtenerTipoCodigo() override { return ObtenerTipoLinea(); }
  void SeleccionarTipoLinea(int linea);
  void SeleccionarInicioLinea();
  bool TienePrimerCombo() const override { return conSufijo_ && ComboSufijo(); }
  const CVectorBloques<int>& ListaPrimerCombo() const override;
  // The line kind the owner imposes after the codes dialog (-1: the suffix list decides).
  void FijarTipoLineaForzado(int tipo) { tipoLineaForzado_ = tipo; }
  // Every control of the object enabled or disabled.
  void HabilitarControles(bool habilitar);
  // Control 1003 shows the configured longitudinal-profile code.
  void MostrarCodigoPerfil();
  // The width of the lists' vertical scroll bar, pixels.
  virtual int AnchoBarraDesplazamiento() const;

  // The controls while their windows live (null without them or once they are gone).
  CComboCodigos* ComboCodigos() const;
  CComboSufijoLinea* ComboSufijo() const;
  CBotonMasCodigo* BotonMas() const;
  const CVectorBloques<RegCodigo>& ListaMostrada() const { return listaMostrada_; }
  const CVectorBloques<RegCodigo>& ListaCompleta() const { return listaCompleta_; }
  const char* FicheroCodigos() const { return ficheroCodigos_; }
  int Tipo() const { return tipo_; }

 private:
  void CrearControles(const RECT& rect, bool boton);
  void MostrarCodigo(const char* texto, const RegAjustesCodigos& ajustes);
  // Recent codes first (or the kind's codes only).
  void OrdenarCodigos(const RegAjustesCodigos& ajustes);
  // The codes the kind's source file used, last record first, without marker and prefix.
  void CodigosRecientes(CVectorBloques<RegTextoCodigo>* codigos, const RegAjustesCodigos& ajustes);
  // The new entries go into the code database: read again, those it lacks appended, written
  // whole. A database that cannot be read is left as it was (error box (0,5,87)).
  void GrabarNuevos(const CVectorBloques<RegCodigo>& nuevos);

  CWnd* padre_ = nullptr;
  // The controls by their windows: each object lives as long as its window.
  HWND sufijo_ = nullptr;
  HWND boton_ = nullptr;
  HWND codigos_ = nullptr;
  int idControlCodigo_ = ID_COMBO_CODIGOS;
  CVectorBloques<RegCodigo> listaMostrada_{128};
  CVectorBloques<RegCodigo> listaCompleta_{128};
  char ficheroCodigos_[256] = "";
  bool conSufijo_ = false;
  int tipo_;
  int tipoLineaForzado_ = -1;
};

// The creator of the screens' code control (FijarCreadorControlCodigos): this control.
std::unique_ptr<CControlCodigos> CrearComboSufCodigos(CWnd* padre, const CRect& rect, int tipo,
                                                      bool boton, bool combo, const char* codigo);
void InstalarControlCodigos();
