// The managers of the record files edited by a record editor alone: vertical alignments
// (template 216, with its view and calculation), superelevation (217), longitudinal
// profiles (278, with its view) and the surfaces manager (368, which shows the surface).
// Each is the shared pattern of CDlgFicheroComponente on its kind.
#pragma once

#include "legacy/screens/DlgFicheroComponente.h"
#include "roadmodel/Superficie.h"

class CDlgFicheroRasantes : public CDlgFicheroComponente {
 public:
  explicit CDlgFicheroRasantes(CWnd* padre = nullptr);

 protected:
  void PrepararBotones() override;
  void AbrirEditor(int modo) override;
  // The configuration's vertical-curve type follows the file chosen or created.
  void TrasVincular() override;
  bool OnBoton(int id) override;
};

class CDlgFicheroPeraltes : public CDlgFicheroComponente {
 public:
  explicit CDlgFicheroPeraltes(CWnd* padre = nullptr);

 protected:
  void PrepararBotones() override;
  void AbrirEditor(int modo) override;
  bool OnBoton(int id) override;
};

class CDlgFicheroLongitudinal : public CDlgFicheroComponente {
 public:
  explicit CDlgFicheroLongitudinal(CWnd* padre = nullptr);

 protected:
  void PrepararBotones() override;
  void AbrirEditor(int modo) override;
  bool OnBoton(int id) override;
};

class CDlgFicheroSuperficies : public CDlgFicheroComponente {
 public:
  explicit CDlgFicheroSuperficies(CWnd* padre = nullptr);

 protected:
  void PrepararBotones() override;
  bool OnBoton(int id) override;

 private:
  // "Ver": the project's surface read and shown; a tap tells the height there.
  void Ver();
  static void InformarCota(CVistaMapa* vista, void* dato);

  CSuperficie superficie_;
};
