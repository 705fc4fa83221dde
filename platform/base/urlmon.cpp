/*
 * Fetches an http or https address into a file with libcurl, blocking the caller.
 * URLDownloadToFile checks its arguments, opens an atomic file and hands a Descarga to Transferir,
 * whose two callbacks write the body and report to the status object. The outcome becomes an
 * HRESULT in two steps: a curl failure is translated first, and the HTTP status counts just when
 * the transfer itself completed. That status also stays in a thread-local variable, so
 * URLDownloadHttpStatus must be called on the thread that made the download.
 */
#include "platform/base/urlmon.h"

#include <curl/curl.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/base/files.h"
#include "platform/base/settings.h"

namespace {

thread_local DWORD g_ultimoEstadoHttp = 0;

constexpr long kConexionPorDefectoMs = 15000;
constexpr long kTotalPorDefectoMs = 60000;
constexpr long kMaxRedirecciones = 5;

// The whole text must be a positive decimal: "2500" gives 2500, while "", "0", "-1" and "2500ms"
// give the default. Zero must not get through, since libcurl takes a total time-out of 0 as no
// limit.
long Milisegundos(const char* clave, long porDefecto) {
  const std::string texto = platform::GetSetting(clave, "");
  char* fin = nullptr;
  const long valor = std::strtol(texto.c_str(), &fin, 10);
  return texto.empty() || *fin != '\0' || valor <= 0 ? porDefecto : valor;
}

bool EsquemaHttp(const char* url) {
  return strncasecmp(url, "http://", 7) == 0 || strncasecmp(url, "https://", 8) == 0;
}

// What the transfer's callbacks share.
struct Descarga {
  FILE* fichero;
  IBindStatusCallback* estado;
  const char* url;
  bool datosAvisados = false;
};

// A count shorter than the one offered, as on a full disk, makes libcurl stop with
// CURLE_WRITE_ERROR, which ResultadoCurl turns into E_FAIL.
size_t Escribir(char* datos, size_t tamano, size_t n, void* usuario) {
  auto* d = static_cast<Descarga*>(usuario);
  if (d->estado && !d->datosAvisados) {
    d->estado->OnProgress(0, 0, BINDSTATUS_BEGINDOWNLOADDATA, d->url);
    d->datosAvisados = true;
  }
  return std::fwrite(datos, tamano, n, d->fichero);
}

// Asked by the library at least once a second; non-zero ends the transfer.
int Progreso(void* usuario, curl_off_t total, curl_off_t recibidos, curl_off_t, curl_off_t) {
  auto* d = static_cast<Descarga*>(usuario);
  if (!d->estado) return 0;
  // Stays at "connecting" until the first body byte arrives, even while the server is already
  // preparing its answer.
  const ULONG codigo = recibidos > 0 ? BINDSTATUS_DOWNLOADINGDATA : BINDSTATUS_CONNECTING;
  return d->estado->OnProgress(static_cast<ULONG>(recibidos), static_cast<ULONG>(total), codigo,
                               d->url) == E_ABORT
             ? 1
             : 0;
}

HRESULT ResultadoCurl(CURLcode codigo) {
  switch (codigo) {
    case CURLE_OK:
      return S_OK;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return INET_E_UNKNOWN_PROTOCOL;
    case CURLE_URL_MALFORMAT:
      return INET_E_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_COULDNT_CONNECT:
      return INET_E_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return INET_E_CONNECTION_TIMEOUT;
    case CURLE_ABORTED_BY_CALLBACK:
      return E_ABORT;
    case CURLE_WRITE_ERROR:
      return E_FAIL;
    default:
      return INET_E_DOWNLOAD_FAILURE;
  }
}

// Judges the final answer, after redirections: 200 to 399 succeed, 404 and 410 mean no such
// object, and the rest, such as 500, is a plain download failure.
HRESULT ResultadoHttp(long estadoHttp) {
  if (estadoHttp == 404 || estadoHttp == 410) return INET_E_OBJECT_NOT_FOUND;
  if (estadoHttp >= 400 || estadoHttp < 200) return INET_E_DOWNLOAD_FAILURE;
  return S_OK;
}

// One transfer into the open temporary file: the library's result and the HTTP status.
CURLcode Transferir(Descarga& d, long* estadoHttp) {
  static std::once_flag iniciada;
  // Global initialisation must finish before the first handle exists; call_once makes simultaneous
  // first downloads wait for it.
  std::call_once(iniciada, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return CURLE_FAILED_INIT;
  curl_easy_setopt(curl, CURLOPT_URL, d.url);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirecciones);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: any thread
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   Milisegundos("DownloadConnectTimeoutMs", kConexionPorDefectoMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milisegundos("DownloadTimeoutMs", kTotalPorDefectoMs));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Escribir);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &d);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progreso);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &d);
  // libcurl leaves the progress callback uncalled by default; without this line nothing could be
  // cancelled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode codigo = curl_easy_perform(curl);
  // Must precede the cleanup. It is read after failures too, so a time-out halfway through the
  // body can leave 200 here.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, estadoHttp);
  curl_easy_cleanup(curl);
  return codigo;
}

}  // namespace

HRESULT URLDownloadToFile(IUnknown*, const char* url, const char* fileDevicePath, DWORD,
                          IBindStatusCallback* status) {
  // Cleared before the checks, so that a refused call does not show the previous download's
  // status.
  g_ultimoEstadoHttp = 0;
  if (!url || !fileDevicePath || !fileDevicePath[0]) return E_INVALIDARG;
  if (!EsquemaHttp(url)) return INET_E_UNKNOWN_PROTOCOL;
  if (status) status->OnStartBinding(0, nullptr);
  platform::AtomicFile destino;
  FILE* fichero = destino.Open(fileDevicePath, "wb");
  HRESULT resultado = E_FAIL;
  long estadoHttp = 0;
  if (fichero) {
    Descarga d{fichero, status, url};
    const CURLcode codigo = Transferir(d, &estadoHttp);
    resultado = codigo == CURLE_OK ? ResultadoHttp(estadoHttp) : ResultadoCurl(codigo);
    // A whole answer replaces the file, an error page too (the call still fails).
    if (codigo == CURLE_OK && !destino.Commit()) resultado = E_FAIL;
  }
  g_ultimoEstadoHttp = static_cast<DWORD>(estadoHttp);
  if (status) {
    // Once OnStartBinding has been called, OnStopBinding follows even if the file could not be
    // opened; the end-of-data notice is for success alone.
    if (resultado == S_OK) status->OnProgress(0, 0, BINDSTATUS_ENDDOWNLOADDATA, url);
    status->OnStopBinding(resultado, nullptr);
  }
  return resultado;
}

DWORD URLDownloadHttpStatus() {
  return g_ultimoEstadoHttp;
}
