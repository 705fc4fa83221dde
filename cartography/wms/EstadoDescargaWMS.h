// The status object of every WMS download: the platform's download status callback,
// declared on the stack of the operation that downloads. It lets the download run to its
// end unless the caller's cancel flag is set: the next progress report then answers
// E_ABORT and the download stops, leaving its file as it was.
#pragma once

#include <atomic>

#include "platform/base/urlmon.h"

class CEstadoDescargaWMS : public IBindStatusCallback {
 public:
  // cancelar: the flag another thread sets to cancel (the screen's Cancel); null: never.
  explicit CEstadoDescargaWMS(const std::atomic<bool>* cancelar = nullptr) : cancelar_(cancelar) {}

  // Not implemented (0x80004001): the object is not reference-counted either.
  HRESULT QueryInterface(const IID& iid, void** objeto) override;
  ULONG AddRef() override { return 0; }
  ULONG Release() override { return 0; }
  HRESULT OnStartBinding(DWORD reservado, IUnknown* enlace) override;
  HRESULT GetPriority(LONG* prioridad) override;
  HRESULT OnLowResource(DWORD reservado) override;
  // 0 (go on), or E_ABORT once the cancel flag is set.
  HRESULT OnProgress(ULONG progreso, ULONG maximo, ULONG codigo, const char* texto) override;
  HRESULT OnStopBinding(HRESULT resultado, const char* error) override;
  HRESULT GetBindInfo(DWORD* opciones, void* informacion) override;
  HRESULT OnDataAvailable(DWORD opciones, DWORD tamano, void* formato, void* medio) override;
  HRESULT OnObjectAvailable(const IID& iid, IUnknown* objeto) override;

 private:
  const std::atomic<bool>* cancelar_;
};
