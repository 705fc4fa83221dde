// The results file manager (template 378): the shared pattern of CDlgFicheroComponente on
// the project's stake-out results file, which keeps the program's current results file in
// step with the choice, opens the list of staked points and converts the results into a
// new points file.
#pragma once

#include "core/ResultadosReplanteo.h"
#include "legacy/screens/DlgFicheroComponente.h"
#include "project/RegistrosPuntos.h"

class CDlgFicheroResultados : public CDlgFicheroComponente {
 public:
  explicit CDlgFicheroResultados(CWnd* padre = nullptr);

 protected:
  void PrepararBotones() override;
  // g_RutaResultados follows the file chosen or created.
  void TrasVincular() override;
  bool OnBoton(int id) override;
  RegMensajeCatalogo AvisoSinFichero() const override { return {0, 4, 57}; }
};

// The point of result n (from 1): named n, at the measured position, its code
// "name(comment)" cut to the code field.
void PuntoDeResultado(const RegResultado& resultado, int n, RegPunto* punto);

// The project's results converted into a new points file chosen in the browser, one point
// per result in file order; the results file is not changed and the points file is not
// bound to the project. 1 when written; 0 when the project has no results file ((0,4,17)),
// the browser was cancelled, the results cannot be read (the reader's message) or hold
// none ((0,4,18)), or the points file cannot be written ((0,4,19)).
int ConvertirResultadosEnPuntos();
