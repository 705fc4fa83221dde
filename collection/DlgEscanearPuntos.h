// "Escanear Puntos": a motorised instrument measures a regular grid of directions between
// two corner directions. The surveyor measures both corners, types the two steps and
// starts the scan; a worker turns the instrument to every direction of the grid, takes a
// full reading there, computes the point from the current station and appends it to the
// project's points file with a running number as its name and the code "Escaneado".
//
// The worker never touches a window: it posts the count of stored points and its end to
// the screen, which shows them. A direction whose turn or reading fails is skipped (the
// number of skipped directions is reported at the end); a point that cannot be stored stops
// the scan with the store's error. "Detener", OK and Cancel wait for the worker, processing
// messages meanwhile.
#pragma once

#include <atomic>
#include <string>

#include "collection/MallaEscaneo.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "instrument/DlgBaseLectura.h"
#include "instrument/HilosPantalla.h"
#include "project/RegistrosPuntos.h"

class CDlgEscanearPuntos : public CDlgBaseLectura {
 public:
  explicit CDlgEscanearPuntos(CWnd* padre = nullptr);
  ~CDlgEscanearPuntos() override;

  int PuntosLeidos() const { return contador_.load(); }
  int SiguienteNumero() const { return siguienteNumero_.load(); }
  bool Escaneando() const { return corriendo_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // One corner: horizontal and vertical angle (gons) and distance (metres, not used).
  struct Esquina {
    double hz = 0, v = 0, distancia = 0;
  };
  // What the worker reads, copied when the scan starts.
  struct Trabajo {
    MallaEscaneo malla;
    std::string rutaPuntos;
    RegPunto3D estacion;
    double alturaInstrumento, alturaPrisma, correccion, factorEscala;
  };

  void MedirEsquina(Esquina* esquina, int idEtiqueta);
  void Iniciar();
  // Sets the stop request and waits, processing messages, until the worker has ended.
  void EsperarFinEscaneo();
  void Detener();
  void HiloEscaneo(const Trabajo& trabajo);

  Esquina esquina1_, esquina2_;
  CVectorBloques<RegPunto> puntos_{128};
  std::string rutaPuntos_;
  bool corriendo_ = false;  // the button says "Detener" (user-interface thread only)
  std::atomic<bool> detener_{false};
  std::atomic<int> siguienteNumero_{1};
  std::atomic<int> contador_{0};
  CHilosPantalla trabajador_;
};
