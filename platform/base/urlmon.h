// URL download into a file, with the platform's status-callback object.
//
// URLDownloadToFile fetches an http:// or https:// address (any other scheme is refused
// before anything is sent; redirections are followed to http(s) only) and blocks until
// the answer is complete or has failed. The file is written whole or not at all: the
// answer goes to a temporary file beside it that replaces the file only once complete;
// a download that fails, times out or is cancelled leaves the file as it was. An answer
// with an HTTP error status (400 and above) is written whole too, so that the caller may
// read what the server said, and the call fails.
//
// Time-outs (platform settings, milliseconds): DownloadConnectTimeoutMs for making the
// connection (default 15000) and DownloadTimeoutMs for the whole download (default
// 60000).
//
// The status-callback object is told of the start (OnStartBinding), the progress
// (OnProgress: bytes so far and expected, 0 when the server does not say) and the end
// (OnStopBinding with the call's result). It cancels the download by answering E_ABORT
// to OnProgress, which is asked at least once a second while the download waits or
// reads; every other answer is ignored.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;

constexpr bool SUCCEEDED(HRESULT hr) {
  return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
  return hr < 0;
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);  // the file cannot be written
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT INET_E_INVALID_URL = static_cast<HRESULT>(0x800C0002u);
constexpr HRESULT INET_E_CANNOT_CONNECT = static_cast<HRESULT>(0x800C0004u);
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = static_cast<HRESULT>(0x800C0005u);  // no host
constexpr HRESULT INET_E_OBJECT_NOT_FOUND = static_cast<HRESULT>(0x800C0006u);    // HTTP 404
constexpr HRESULT INET_E_DOWNLOAD_FAILURE = static_cast<HRESULT>(0x800C0008u);
constexpr HRESULT INET_E_CONNECTION_TIMEOUT = static_cast<HRESULT>(0x800C000Bu);
constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = static_cast<HRESULT>(0x800C000Du);

// Status codes of OnProgress.
constexpr ULONG BINDSTATUS_CONNECTING = 2;
constexpr ULONG BINDSTATUS_BEGINDOWNLOADDATA = 4;
constexpr ULONG BINDSTATUS_DOWNLOADINGDATA = 5;
constexpr ULONG BINDSTATUS_ENDDOWNLOADDATA = 6;

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using IID = GUID;

// The base object interface: three operations.
class IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

// The status callback of a download: the base's three operations, then eight.
class IBindStatusCallback : public IUnknown {
 public:
  virtual HRESULT OnStartBinding(DWORD reserved, IUnknown* binding) = 0;
  virtual HRESULT GetPriority(LONG* priority) = 0;
  virtual HRESULT OnLowResource(DWORD reserved) = 0;
  virtual HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode,
                             const char* statusText) = 0;
  virtual HRESULT OnStopBinding(HRESULT result, const char* error) = 0;
  virtual HRESULT GetBindInfo(DWORD* bindFlags, void* bindInfo) = 0;
  virtual HRESULT OnDataAvailable(DWORD flags, DWORD size, void* format, void* medium) = 0;
  virtual HRESULT OnObjectAvailable(const IID& iid, IUnknown* object) = 0;

 protected:
  ~IBindStatusCallback() = default;
};

// Downloads the URL into the file (device path). caller and reserved are not used;
// status may be null. S_OK when the file holds the whole answer of a success status;
// otherwise one of the codes above (E_ABORT when the status object cancelled).
HRESULT URLDownloadToFile(IUnknown* caller, const char* url, const char* fileDevicePath,
                          DWORD reserved, IBindStatusCallback* status);

// The HTTP status of the last download on this thread (200, 404, ...); 0 when no answer
// came (no connection, a refused address, a time-out before the answer).
DWORD URLDownloadHttpStatus();
