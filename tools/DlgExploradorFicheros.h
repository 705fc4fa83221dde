// The file browser: the program's own dialog for choosing a file to open or a name to save
// under. It shows the device's folders as a tree from the root "\" (the storage card with a
// picture of its own), lists in them the files whose extension is asked for, and opens the
// folders on the way to the initial folder and selects it. Every file choice of the program
// comes here through SeleccionarFichero once InstalarExploradorFicheros has run.
//
// A worker lists the folders while the dialog is already shown and hands the plain result to
// the user-interface thread, which fills the tree; until then OK and Cancel do nothing.
// Folders off the way are listed when the user first selects them.
//
//   CDlgExploradorFicheros explorador(this);
//   explorador.Configurar(1, "pun;bse", "", "\\obra\\");
//   if (explorador.DoModal() == IDOK) ... explorador.RutaElegida() ...
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"
#include "tools/ModeloCarpetas.h"

struct RegPeticionFichero;

class CDlgExploradorFicheros : public CDlgBase {
 public:
  explicit CDlgExploradorFicheros(CWnd* padre = nullptr);
  ~CDlgExploradorFicheros() override;

  // modo 1 opens an existing file, 0 saves under a name; extensiones "pun;bse" ("*" or none:
  // every file); an empty title takes the mode's own; an empty initial folder takes the
  // project's folder, or the root when no project is open.
  void Configurar(int modo, const char* extensiones, const char* titulo, const char* carpeta);

  // After IDOK: the chosen file's name (with its extension), its full path and its folder;
  // after IDCANCEL all three are empty.
  const char* NombreElegido() const { return nombreElegido_; }
  const char* RutaElegida() const { return rutaElegida_; }
  const char* CarpetaActual() const { return carpetaActual_; }
  int Modo() const { return modo_; }
  int Ocupado() const { return ocupado_.load(); }
  int TodosLosFicheros() const { return todosLosFicheros_; }
  const std::vector<std::string>& CarpetasRuta() const { return carpetasRuta_; }
  const std::vector<std::string>& Extensiones() const { return extensiones_; }

  // The picture of each kind of tree item (bitmap 358, 16 pixels each).
  static constexpr int IMAGEN_TARJETA = 0, IMAGEN_CARPETA = 1, IMAGEN_CARPETA_ABIERTA = 2,
                       IMAGEN_FICHERO = 3, IMAGEN_RAIZ = 4;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Entrega;  // the worker's result, shared with it

  static UINT HiloRellenarArbol(void* parametro);
  // The worker's entries as the tree: the root, its entries sorted, the folders on the way
  // opened and the initial folder selected.
  void RellenarArbol(std::vector<RegEntradaArbol> entradas);
  void InsertarEntradas(HTREEITEM padre, const std::vector<RegEntradaArbol>& entradas);
  // The device path of the item, from the root's text down.
  std::string RutaDeElemento(HTREEITEM elemento) const;
  void CambioSeleccion(HTREEITEM elemento);
  // Save mode: the typed name in the folder, checked, with the filter's extension.
  void AceptarGuardar();
  RegFiltroExplorador Filtro() const;
  void VaciarEleccion();

  CTreeCtrl arbol_;
  CImageList imagenes_;
  CString textoNombre_;
  CString textoTipo_;
  CString textoCarpeta_;
  int modo_ = 0;
  char titulo_[64] = "";
  char carpetaInicial_[TAM_TEXTO_EXPLORADOR] = "";
  char nombreElegido_[TAM_TEXTO_EXPLORADOR] = "";
  char rutaElegida_[TAM_TEXTO_EXPLORADOR] = "";
  char carpetaActual_[TAM_TEXTO_EXPLORADOR] = "";
  std::atomic<int> ocupado_{0};
  int todosLosFicheros_ = 0;
  std::vector<std::string> carpetasRuta_;
  std::vector<std::string> extensiones_;
  std::shared_ptr<Entrega> entrega_;
};

// The browser as core's file choice (FijarNavegadorFicheros): shows it modally over the
// active window and gives the chosen path and name; 1 when a file was chosen.
int NavegarConExplorador(const RegPeticionFichero& peticion, char* ruta, char* nombreFichero);
// Installs it; the program's start-up calls this once its windows exist.
void InstalarExploradorFicheros();
