/*
 * Answers the platform's calls during a download: progress reports poll the shared cancel flag,
 * and every other callback defined here declines with E_NOTIMPL.
 */
#include "cartography/wms/EstadoDescargaWMS.h"

HRESULT CEstadoDescargaWMS::QueryInterface(const IID&, void**) {
  return E_NOTIMPL;
}

HRESULT CEstadoDescargaWMS::OnStartBinding(DWORD, IUnknown*) {
  return E_NOTIMPL;
}

HRESULT CEstadoDescargaWMS::GetPriority(LONG*) {
  return E_NOTIMPL;
}

HRESULT CEstadoDescargaWMS::OnLowResource(DWORD) {
  return E_NOTIMPL;
}

HRESULT CEstadoDescargaWMS::OnProgress(ULONG, ULONG, ULONG, const char*) {
  // The pointer is tested before the flag is read, so a download without a flag gets S_OK at every
  // report.
  return cancelar_ && cancelar_->load() ? E_ABORT : S_OK;
}

HRESULT CEstadoDescargaWMS::OnStopBinding(HRESULT, const char*) {
  return E_NOTIMPL;
}

HRESULT CEstadoDescargaWMS::GetBindInfo(DWORD*, void*) {
  return E_NOTIMPL;
}

HRESULT CEstadoDescargaWMS::OnDataAvailable(DWORD, DWORD, void*, void*) {
  return E_NOTIMPL;
}

HRESULT CEstadoDescargaWMS::OnObjectAvailable(const IID&, IUnknown*) {
  return E_NOTIMPL;
}
