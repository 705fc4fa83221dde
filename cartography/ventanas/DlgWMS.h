// The WMS screen: the surveyor's list of WMS services ("wms.xml" in the configuration
// folder), with new, edit and delete through the service editor; for the chosen service
// its server's layers (several may be chosen), SRS with their bounding boxes and image
// formats; a preview in the full-screen map viewer; OK stores the choice (the stored
// WMS choice, RegEleccionWMS), from which the project drawing makes its WMS layer.
//
// Loads (the service list at start-up and after an edit, a server's capabilities when
// the service changes) run on a worker of the screen while the screen is busy: the
// buttons and the service list are disabled, the wait cursor is shown, OK does nothing,
// and Cancel stops the download under way (the screen stays open with what it had). The worker
// hands its results to the user-interface thread, which fills the lists; its message boxes are
// shown by the user-interface thread while it waits.
//
// The lists show the service names and SRS codes; each entry's data (address, box)
// stays with the screen, so nothing is read back from the entries' texts.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cartography/wms/EleccionWMS.h"
#include "core/Rutas.h"
#include "instrument/DlgBase.h"

class CDlgWMS : public CDlgBase {
 public:
  explicit CDlgWMS(CWnd* padre = nullptr);

  // True while a load runs.
  bool Ocupado() const { return ocupado_.load(); }
  const char* FicheroServicios() const { return ficheroServicios_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  struct Servicio {
    std::string nombre;
    std::string direccion;
  };
  struct Caja {
    std::string srs, minx, miny, maxx, maxy;  // as the server wrote them
  };
  // One load: what the worker is asked for and what it brings back.
  struct Carga {
    bool leerServicios = false;     // the service list first
    std::string nombre;             // the service to choose after it ("" none)
    bool porConfiguracion = false;  // ... or the service of the stored address
    std::string direccion;          // the service whose capabilities to load
    // Results.
    bool cerrar = false;  // the configuration could not be read
    RegEleccionWMS eleccion{};
    std::vector<Servicio> servicios;
    int seleccion = 0;
    bool capacidades = false;
    std::vector<std::string> formatos, capas;
    std::vector<Caja> cajas;
  };

  struct Paquete;  // what the worker is handed

  void OnSelChangeServidor();
  void OnNuevo();
  void OnEditar();
  void OnBorrar();
  // Runs the editor on the service (an empty name: a new one) and saves what it
  // returns; message (1,9,mensajeFallo) when the list cannot be written.
  void EditarServicio(const char* nombre, const char* direccion, int mensajeFallo);
  void OnInfoSRS();
  void OnVerMapa();
  // Fills the service list and chooses the named service.
  void RecargarServicios(const std::string& nombre);

  // The loads.
  void Lanzar(std::shared_ptr<Carga> carga);
  static UINT HiloCarga(void* parametro);
  void Cargar(Carga& carga) const;
  void CargarCapacidades(Carga& carga) const;
  void Aplicar(const Carga& carga);
  void AplicarCapacidades(const Carga& carga);
  void FijarOcupado(bool ocupado);

  // The screen's choice; false (and nothing shown) when no SRS is chosen or its box
  // does not read as numbers.
  bool LeerEleccion(RegEleccionWMS& eleccion) const;
  // The checks OK and Ver Mapa share, then the choice read: a layer chosen (else a
  // warning), an SRS whose box reads (else nothing), a JPEG format (else an error).
  bool ComprobarEleccion(RegEleccionWMS& eleccion) const;
  int Seleccion(int id) const;

  char ficheroServicios_[TAM_RUTA + 8];
  CString direccion_;
  std::vector<Servicio> servicios_;  // entries 1.. of the service list
  std::vector<Caja> cajas_;          // the SRS list's entries
  std::vector<std::string> capas_;   // the layer list's entries
  std::atomic<bool> ocupado_{false};
  std::atomic<bool> cancelar_{false};
  std::shared_ptr<Carga> carga_;       // the load under way
  std::optional<CWaitCursor> espera_;  // shown while busy
};
