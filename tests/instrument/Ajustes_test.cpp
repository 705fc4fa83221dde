// Every settings screen against the same config.ini fixtures: Cancel stores nothing, on
// disk or in memory; OK stores only the screen's own fields, the rest of the record byte
// for byte, and the program's copy is then the file's; a write that fails is reported and
// leaves the screen open with nothing changed; an unreadable file is reported and each
// screen reacts as it must.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "instrument/ajustes/DlgComunicaciones.h"
#include "instrument/ajustes/DlgConfiguracion.h"
#include "instrument/ajustes/DlgConfiguracionEquipo.h"
#include "instrument/ajustes/DlgDispositivos.h"
#include "instrument/ajustes/DlgOpciones.h"
#include "instrument/ajustes/DlgPrisma.h"
#include "instrument/ajustes/DlgTomaDatos.h"
#include "resources/dialogos/Comunicaciones.h"
#include "resources/dialogos/ConfiguracionAntigua.h"
#include "resources/dialogos/ConfiguracionEquipo.h"
#include "resources/dialogos/Dispositivos.h"
#include "resources/dialogos/Opciones.h"
#include "resources/dialogos/Prisma.h"
#include "resources/dialogos/TomaDatos.h"
#include "tests/instrument/AjustesPrueba.h"

namespace {

using pruebas::AjustesTest;
using pruebas::CampoRegistro;
using testsupport::ScriptedUser;
using Pasos = std::function<void(ScriptedUser&)>;

// How each screen is ended.
enum class Fin { Barra, Botones, SoloAceptar };

struct PantallaAjustes {
  const char* nombre;
  int plantilla;
  std::function<int()> ejecutar;
  Fin fin;
  Pasos cambiar;  // changes every field the screen lets change
  std::vector<CampoRegistro> campos;
  int errorEscritura;  // (2,6,n) of a write that fails
  int resultadoIlegible;  // 0: the screen stays open on an unreadable config.ini
};

template <class Pantalla>
int Ejecutar() {
  Pantalla pantalla;
  return static_cast<int>(pantalla.DoModal());
}

void Aceptar(ScriptedUser& u, Fin fin) {
  if (fin == Fin::Botones) {
    u.TapControl(IDOK);
  } else {
    u.TapAt(240 - 18, 10);
  }
}
void Cancelar(ScriptedUser& u, Fin fin) {
  switch (fin) {
    case Fin::Botones:
      u.TapControl(IDCANCEL);
      break;
    case Fin::Barra:
      u.TapAt(18, 10);
      break;
    case Fin::SoloAceptar:
      u.PressKey(VK_ESCAPE);
      break;
  }
}

std::vector<PantallaAjustes> Pantallas() {
  using A = AjustesTest;
  return {
      {"Dispositivos", IDD_DISPOSITIVOS, Ejecutar<CDlgDispositivos>, Fin::Barra,
       [](ScriptedUser& u) {
         A::Elegir(u, IDC_DISP_MARCA, 2);
         A::Elegir(u, IDC_DISP_MODELO, 3);  // Leica TPS-400: ZQ_LeicaTC800
       },
       {CAMPO_CONFIGURACION(marcaEquipo), CAMPO_CONFIGURACION(modeloEquipo),
        CAMPO_CONFIGURACION(libreriaEquipo)},
       27, RESULTADO_SIN_CONFIGURACION},
      {"Comunicaciones", IDD_COMUNICACIONES, Ejecutar<CDlgComunicaciones>, Fin::Barra,
       [](ScriptedUser& u) {
         A::Elegir(u, IDC_COMS_PUERTO, 6);
         A::Elegir(u, IDC_COMS_BAUDIOS, 1);
         A::Elegir(u, IDC_COMS_DATOS, 2);
         A::Elegir(u, IDC_COMS_PARIDAD, 1);
         A::Elegir(u, IDC_COMS_PARADA, 0);
         A::Elegir(u, IDC_COMS_FLUJO, 0);
       },
       {CAMPO_CONFIGURACION(puerto), CAMPO_CONFIGURACION(baudios), CAMPO_CONFIGURACION(bitsDatos),
        CAMPO_CONFIGURACION(bitsParada), CAMPO_CONFIGURACION(paridad),
        CAMPO_CONFIGURACION(controlFlujo)},
       28, IDCANCEL},
      {"ConfiguracionEquipo", IDD_CONFIGURACION_EQUIPO, Ejecutar<CDlgConfiguracionEquipo>,
       Fin::Botones,
       [](ScriptedUser& u) {
         A::Marcar(u, IDC_CEQ_SIN_PRISMA);
         A::Marcar(u, IDC_CEQ_GIRO_VERTICAL);
       },
       {CAMPO_CONFIGURACION(modoTracking), CAMPO_CONFIGURACION(conPrisma),
        CAMPO_CONFIGURACION(largoAlcance), CAMPO_CONFIGURACION(punteroLaser),
        CAMPO_CONFIGURACION(lecturaContinua), CAMPO_CONFIGURACION(servoasistida),
        CAMPO_CONFIGURACION(giroHorizontal), CAMPO_CONFIGURACION(giroVertical),
        CAMPO_CONFIGURACION(busquedaAutomatica), CAMPO_CONFIGURACION(tiempoMaximoBusqueda),
        CAMPO_CONFIGURACION(precisionGiro)},
       28, IDCANCEL},
      {"Opciones", IDD_OPCIONES, Ejecutar<CDlgOpciones>, Fin::Barra,
       [](ScriptedUser& u) {
         A::Marcar(u, IDC_OPC_NIVEL_MAR);
         A::Marcar(u, IDC_OPC_ALMACENAR);
         A::Marcar(u, IDC_OPC_MODO_MAPA);
         A::Escribir(u, IDC_OPC_TOLERANCIA_LONGITUDINAL, "0.05");
         A::Escribir(u, IDC_OPC_CERCANO, "4.25");
       },
       {CAMPO_CONFIGURACION(reduccionNivelMar), CAMPO_CONFIGURACION(correccionEsfericidad),
        CAMPO_CONFIGURACION(lecturaContinua), CAMPO_CONFIGURACION(modoFino),
        CAMPO_CONFIGURACION(controlCompensador), CAMPO_CONFIGURACION(avisarAzimutCorrecto),
        CAMPO_CONFIGURACION(prolongarEje), CAMPO_CONFIGURACION(almacenarReplanteados),
        CAMPO_CONFIGURACION(toleranciaLongitudinal), CAMPO_CONFIGURACION(toleranciaTransversal),
        CAMPO_CONFIGURACION(modoRepresentacion), CAMPO_CONFIGURACION(distanciaModoCercano)},
       28, IDCANCEL},
      {"Prisma", IDD_PRISMA, Ejecutar<CDlgPrisma>, Fin::SoloAceptar,
       [](ScriptedUser& u) { A::Escribir(u, IDC_PRI_CONSTANTE, "0.0175"); },
       {CAMPO_CONFIGURACION(constantePrisma)}, 28, 0},
      {"TomaDatos", IDD_TOMA_DATOS, Ejecutar<CDlgTomaDatos>, Fin::SoloAceptar,
       [](ScriptedUser& u) {
         A::Escribir(u, IDC_TDA_SUFIJO, "_B");
         A::Marcar(u, IDC_TDA_ALFABETICO);
         A::Marcar(u, IDC_TDA_REDUCIDA);
         A::Escribir(u, IDC_TDA_MULTIPLES, "3");
         A::Escribir(u, IDC_TDA_INTERVALO, "12");
       },
       {CAMPO_CONFIGURACION(sufijoCodigo), CAMPO_CONFIGURACION(anadirSufijo),
        CAMPO_CONFIGURACION(comprobarRepeticiones), CAMPO_CONFIGURACION(tecladoAlFoco),
        CAMPO_CONFIGURACION(calcularCoordenadasEstaciones), CAMPO_CONFIGURACION(ordenCodigos),
        CAMPO_CONFIGURACION(numLecturasPromedio), CAMPO_CONFIGURACION(intervaloLecturas),
        CAMPO_CONFIGURACION(distanciaReducida), CAMPO_CONFIGURACION(mostrarDesnivel),
        CAMPO_CONFIGURACION(coordenadasAbsolutas)},
       30, IDCANCEL},
      {"Geodesia", IDD_GEODESIA, Ejecutar<CDlgGeodesia>, Fin::Botones,
       [](ScriptedUser& u) {
         HWND lista = u.Control(IDC_GEO_ELIPSOIDE);
         u.OnUi([lista] { SendMessage(lista, LB_SETCURSEL, 2, 0); });
         A::Escribir(u, IDC_GEO_HUSO, "31");
       },
       {CAMPO_CONFIGURACION(husoUtm), CAMPO_CONFIGURACION(elipsoide)}, 28,
       RESULTADO_CONFIGURACION_ILEGIBLE},
  };
}

class AjustesTabla : public AjustesTest {
 protected:
  void SetUp() override {
    AjustesTest::SetUp();
    // A driver with every ability, so that every control can be changed.
    ASSERT_TRUE(AbrirPrueba("ZQ_PruebaNormal"));
    Guardar(pruebas::ConfiguracionNoDefecto());
  }
  // Runs the screen with the steps; its result.
  static int Correr(const PantallaAjustes& p, const Pasos& pasos) {
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      u.WaitForTemplate(p.plantilla);
      pasos(u);
    });
    const int resultado = p.ejecutar();
    EXPECT_TRUE(user.Finish());
    return resultado;
  }
};

TEST_F(AjustesTabla, CancelStoresNothingOnDiskOrInMemory) {
  for (const PantallaAjustes& p : Pantallas()) {
    SCOPED_TRACE(p.nombre);
    const std::string fichero = Fichero();
    const std::string memoria = Memoria();
    const int resultado = Correr(p, [&](ScriptedUser& u) {
      p.cambiar(u);
      Cancelar(u, p.fin);
    });
    EXPECT_EQ(resultado, IDCANCEL);
    EXPECT_EQ(Fichero(), fichero);
    EXPECT_EQ(Memoria(), memoria);
    EXPECT_TRUE(TakeBoxes().empty());
  }
}

TEST_F(AjustesTabla, OkStoresTheScreensFieldsAndLeavesTheRestOfTheRecordByteForByte) {
  for (const PantallaAjustes& p : Pantallas()) {
    SCOPED_TRACE(p.nombre);
    Guardar(pruebas::ConfiguracionNoDefecto());
    const std::string antes = Fichero();
    const int resultado = Correr(p, [&](ScriptedUser& u) {
      p.cambiar(u);
      Aceptar(u, p.fin);
    });
    EXPECT_EQ(resultado, IDOK);
    const std::string despues = Fichero();
    EXPECT_NE(despues, antes);  // the changes were stored
    EXPECT_EQ(pruebas::CambiosFuera(antes, despues, p.campos), std::vector<std::size_t>{});
    EXPECT_EQ(Memoria(), despues);
  }
}

TEST_F(AjustesTabla, AFailedWriteIsReportedAndTheScreenStaysOpenWithNothingChanged) {
  for (const PantallaAjustes& p : Pantallas()) {
    SCOPED_TRACE(p.nombre);
    const std::string fichero = Fichero();
    const std::string memoria = Memoria();
    std::string caja;
    bool abierta = false;
    const int resultado = Correr(p, [&](ScriptedUser& u) {
      HWND ventana = u.ActiveWindow();
      p.cambiar(u);
      {
        testsupport::FaultyFiles fallos;
        fallos.FailRenames();
        Aceptar(u, p.fin);
        caja = u.AnswerBox(IDOK);
      }
      abierta = Abierta(u, ventana);
      Cancelar(u, p.fin);
    });
    EXPECT_EQ(resultado, IDCANCEL);
    EXPECT_EQ(caja, Mensaje(6, p.errorEscritura));
    EXPECT_TRUE(abierta);
    EXPECT_EQ(Fichero(), fichero);
    EXPECT_EQ(Memoria(), memoria);
  }
}

TEST_F(AjustesTabla, AnUnreadableConfigurationIsReportedAndNothingIsWritten) {
  for (const PantallaAjustes& p : Pantallas()) {
    SCOPED_TRACE(p.nombre);
    HacerIlegible();
    const std::string fichero = Fichero();
    const std::string memoria = Memoria();
    std::vector<std::string> cajas;
    ScriptedUser user;
    user.Start([&](ScriptedUser& u) {
      cajas.push_back(u.AnswerBox(IDOK));
      if (p.resultadoIlegible != 0) {
        EsperarCierre(u);
        return;
      }
      // The screen stays; OK cannot store anything either.
      HWND ventana = u.WaitForTemplate(p.plantilla);
      p.cambiar(u);
      Aceptar(u, p.fin);
      cajas.push_back(u.AnswerBox(IDOK));
      EXPECT_TRUE(Abierta(u, ventana));
      Cancelar(u, p.fin);
    });
    const int resultado = p.ejecutar();
    ASSERT_TRUE(user.Finish());
    EXPECT_EQ(resultado, p.resultadoIlegible != 0 ? p.resultadoIlegible : IDCANCEL);
    for (const std::string& caja : cajas) EXPECT_EQ(caja, Mensaje(8, 97));
    EXPECT_EQ(Fichero(), fichero);
    EXPECT_EQ(Memoria(), memoria);
  }
}

}  // namespace
