// URL download against a server of the test's own on the loopback interface: answers
// written whole or not at all, error pages, schemes, redirections, the HTTP status, the
// time-out and cancelling through the status object.
#include "platform/base/urlmon.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "tests/support/device_fixture.h"
#include "tests/support/http_server.h"

namespace {

using testsupport::RespuestaHttp;

// A status object that notes the calls it gets and cancels on request.
class EstadoAnotado : public IBindStatusCallback {
 public:
  HRESULT QueryInterface(const IID&, void**) override { return E_NOTIMPL; }
  ULONG AddRef() override { return 0; }
  ULONG Release() override { return 0; }
  HRESULT OnStartBinding(DWORD, IUnknown*) override {
    llamadas.push_back("inicio");
    return E_NOTIMPL;
  }
  HRESULT GetPriority(LONG*) override { return E_NOTIMPL; }
  HRESULT OnLowResource(DWORD) override { return E_NOTIMPL; }
  HRESULT OnProgress(ULONG progreso, ULONG, ULONG codigo, const char*) override {
    ++progresos;
    if (codigo == BINDSTATUS_ENDDOWNLOADDATA) llamadas.push_back("fin datos");
    if (progreso > ultimoProgreso) ultimoProgreso = progreso;
    return cancelar ? E_ABORT : S_OK;
  }
  HRESULT OnStopBinding(HRESULT resultado, const char*) override {
    llamadas.push_back("final");
    resultadoFinal = resultado;
    return E_NOTIMPL;
  }
  HRESULT GetBindInfo(DWORD*, void*) override { return E_NOTIMPL; }
  HRESULT OnDataAvailable(DWORD, DWORD, void*, void*) override { return E_NOTIMPL; }
  HRESULT OnObjectAvailable(const IID&, IUnknown*) override { return E_NOTIMPL; }

  std::vector<std::string> llamadas;
  std::atomic<int> progresos = 0;
  std::atomic<bool> cancelar = false;
  ULONG ultimoProgreso = 0;  // the most bytes told
  HRESULT resultadoFinal = 1;
};

class DescargaUrl : public testsupport::DeviceTest {
 protected:
  testsupport::ServidorHttp servidor;
  static constexpr const char* kAnterior = "lo que había";
  // Downloads into \descargas\f.dat, which held kAnterior.
  HRESULT Descargar(const std::string& url, IBindStatusCallback* estado = nullptr) {
    WriteDeviceFile("\\descargas\\f.dat", kAnterior);
    return URLDownloadToFile(nullptr, url.c_str(), "\\descargas\\f.dat", 0, estado);
  }
  std::string Fichero() { return ReadDeviceFile("\\descargas\\f.dat"); }
};

TEST_F(DescargaUrl, AnswersAreWrittenWholeOrNotAtAll) {
  std::string grande(300000, '\0');
  for (size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7 + i / 251);
  RespuestaHttp mapa(200, "image/jpeg", grande);
  mapa.piezas = 5;
  mapa.esperaPiezasMs = 10;
  servidor.Responder("/mapa", mapa);
  servidor.Responder("/error", {500, "text/html", "<html>fallo</html>"});
  RespuestaHttp cortada(200, "image/jpeg", grande);
  cortada.cortarEn = 1000;
  servidor.Responder("/cortada", cortada);
  servidor.Responder("/vacia", {200, "text/plain", ""});
  const struct {
    const char* objetivo;
    HRESULT resultado;
    DWORD estadoHttp;
    std::string fichero;
  } casos[] = {
      {"/mapa?BBOX=1,2,3,4", S_OK, 200, grande},
      {"/vacia", S_OK, 200, ""},
      // An error page is kept whole for the caller to read, and the call fails.
      {"/no_hay", INET_E_OBJECT_NOT_FOUND, 404, "<html><body>No existe</body></html>"},
      {"/error", INET_E_DOWNLOAD_FAILURE, 500, "<html>fallo</html>"},
      // Cut short: the file keeps what it held.
      {"/cortada", INET_E_DOWNLOAD_FAILURE, 200, kAnterior},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.objetivo);
    EstadoAnotado estado;
    EXPECT_EQ(Descargar(servidor.Url(caso.objetivo), &estado), caso.resultado);
    EXPECT_EQ(URLDownloadHttpStatus(), caso.estadoHttp);
    EXPECT_TRUE(Fichero() == caso.fichero) << Fichero().size();
    EXPECT_EQ(estado.resultadoFinal, caso.resultado);
    ASSERT_FALSE(estado.llamadas.empty());
    EXPECT_EQ(estado.llamadas.front(), "inicio");
    EXPECT_EQ(estado.llamadas.back(), "final");
  }
  EXPECT_EQ(servidor.Peticiones(), (std::vector<std::string>{"/mapa?BBOX=1,2,3,4", "/vacia",
                                                             "/no_hay", "/error", "/cortada"}));
  // No temporary file is left beside the target.
  EXPECT_EQ(platform::FindFiles("\\descargas\\*").size(), 1u);
}

TEST_F(DescargaUrl, OnlyHttpIsFetched) {
  RespuestaHttp salto(302, "text/plain", "");
  salto.ubicacion = "file:///etc/passwd";
  servidor.Responder("/salto", salto);
  servidor.Responder("/destino", {200, "text/plain", "llegó"});
  salto.ubicacion = servidor.Url("/destino");
  servidor.Responder("/bueno", salto);
  const struct {
    std::string url;
    HRESULT resultado;
  } casos[] = {
      {"file:///etc/passwd", INET_E_UNKNOWN_PROTOCOL},
      {"ftp://127.0.0.1/x", INET_E_UNKNOWN_PROTOCOL},
      {"127.0.0.1/wms", INET_E_UNKNOWN_PROTOCOL},
      {"", INET_E_UNKNOWN_PROTOCOL},
      // A redirection to another scheme is not followed either.
      {servidor.Url("/salto"), INET_E_UNKNOWN_PROTOCOL},
      // Nothing listens on the port of a closed server.
      {"http://127.0.0.1:1/wms", INET_E_CANNOT_CONNECT},
      {"http://nombre no valido/", INET_E_INVALID_URL},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.url);
    EXPECT_EQ(Descargar(caso.url), caso.resultado);
    EXPECT_EQ(Fichero(), kAnterior);
    EXPECT_EQ(URLDownloadHttpStatus(), caso.url.find("/salto") != std::string::npos ? 302u : 0u);
  }
  // An http redirection is followed; the scheme is told without case.
  std::string url = servidor.Url("/bueno");
  url.replace(0, 4, "HTTP");
  EXPECT_EQ(Descargar(url), S_OK);
  EXPECT_EQ(Fichero(), "llegó");
  EXPECT_EQ(
      URLDownloadToFile(nullptr, servidor.Url("/destino").c_str(), "\\no_hay\\f.dat", 0, nullptr),
      E_FAIL);
  EXPECT_EQ(URLDownloadToFile(nullptr, nullptr, "\\descargas\\f.dat", 0, nullptr), E_INVALIDARG);
}

TEST_F(DescargaUrl, TimeOutAndCancelLeaveTheFile) {
  // A server that answers after 5 s: the total time-out of 400 ms ends the wait.
  RespuestaHttp lenta(200, "text/plain", "tarde");
  lenta.esperaMs = 5000;
  servidor.Responder("/lento", lenta);
  platform::SetSetting("DownloadTimeoutMs", "400");
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(Descargar(servidor.Url("/lento")), INET_E_CONNECTION_TIMEOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3));
  EXPECT_EQ(Fichero(), kAnterior);
  EXPECT_EQ(URLDownloadHttpStatus(), 0u);
  platform::SetSetting("DownloadTimeoutMs", "");
  // The status object cancels as soon as it is asked: in the middle of a body sent in
  // pieces, the file keeps what it held.
  RespuestaHttp piezas(200, "text/plain", std::string(4000, 'x'));
  piezas.piezas = 4;
  piezas.esperaPiezasMs = 200;
  servidor.Responder("/piezas", piezas);
  EstadoAnotado estado;
  estado.cancelar = true;
  EXPECT_EQ(Descargar(servidor.Url("/piezas"), &estado), E_ABORT);
  EXPECT_EQ(estado.resultadoFinal, E_ABORT);
  EXPECT_EQ(estado.progresos, 1);
  EXPECT_EQ(Fichero(), kAnterior);
  EXPECT_EQ(platform::FindFiles("\\descargas\\*").size(), 1u);
  // Going on, the progress reaches the whole body.
  EstadoAnotado seguir;
  EXPECT_EQ(Descargar(servidor.Url("/piezas"), &seguir), S_OK);
  EXPECT_EQ(seguir.ultimoProgreso, 4000u);
  EXPECT_GT(seguir.progresos, 2);
  EXPECT_EQ(seguir.llamadas, (std::vector<std::string>{"inicio", "fin datos", "final"}));
}

}  // namespace
