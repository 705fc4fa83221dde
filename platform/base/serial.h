// Serial ports, opened by the handheld's names "COMn:".
//
// A port name maps to a device through the platform settings: the entry "COM7"
// (for example COM7=/dev/ttyUSB0, a Bluetooth /dev/rfcomm0 or, in tests, the slave
// side of a pseudo-terminal); without an entry "COMn:" is /dev/ttyS<n-1>. A port is
// opened exclusively: while one handle holds it, another open fails with
// ERROR_ACCESS_DENIED, as a port in use does on the handheld. A device that does not
// exist fails with ERROR_FILE_NOT_FOUND.
//
// Line settings and time-outs keep the handheld's meaning. What the line discipline
// cannot do (one and a half stop bits, mark or space parity, RTS toggling, rates
// outside the standard list) is refused with FALSE and ERROR_INVALID_PARAMETER.
// Time-outs are measured on a monotonic clock.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

struct HSERIALPORT__;
using HSERIALPORT = HSERIALPORT__*;  // an open port; null is no port

constexpr DWORD MAXDWORD = 0xFFFFFFFF;

// Parity codes.
constexpr BYTE NOPARITY = 0;
constexpr BYTE ODDPARITY = 1;
constexpr BYTE EVENPARITY = 2;
constexpr BYTE MARKPARITY = 3;
constexpr BYTE SPACEPARITY = 4;

// Stop-bit codes.
constexpr BYTE ONESTOPBIT = 0;
constexpr BYTE ONE5STOPBITS = 1;
constexpr BYTE TWOSTOPBITS = 2;

// DTR line control.
constexpr DWORD DTR_CONTROL_DISABLE = 0;
constexpr DWORD DTR_CONTROL_ENABLE = 1;
constexpr DWORD DTR_CONTROL_HANDSHAKE = 2;

// RTS line control.
constexpr DWORD RTS_CONTROL_DISABLE = 0;
constexpr DWORD RTS_CONTROL_ENABLE = 1;
constexpr DWORD RTS_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_TOGGLE = 3;

// PurgeComm flags.
constexpr DWORD PURGE_TXABORT = 0x0001;  // ends a write in progress on another thread
constexpr DWORD PURGE_RXABORT = 0x0002;  // ends a read in progress on another thread
constexpr DWORD PURGE_TXCLEAR = 0x0004;  // discards output the line still holds back
constexpr DWORD PURGE_RXCLEAR = 0x0008;  // discards input not yet read

// The line settings of a port.
//
// Hardware handshake: CTS output flow control and RTS handshake both mean RTS/CTS
// flow control, which the line discipline does as one. DSR output flow control and
// DTR handshake have no counterpart there: they are accepted, DTR is held on and DSR
// is not watched.
struct DCB {
  DWORD DCBlength = sizeof(DCB);
  DWORD BaudRate = 9600;  // bits per second
  DWORD fParity = 0;      // check the parity of received bytes
  DWORD fOutxCtsFlow = 0;
  DWORD fOutxDsrFlow = 0;
  DWORD fDtrControl = DTR_CONTROL_ENABLE;
  DWORD fOutX = 0;  // XON/XOFF on output
  DWORD fInX = 0;   // XON/XOFF on input
  DWORD fRtsControl = RTS_CONTROL_ENABLE;
  BYTE ByteSize = 8;  // data bits, 5 to 8
  BYTE Parity = NOPARITY;
  BYTE StopBits = ONESTOPBIT;
  char XonChar = 0x11;
  char XoffChar = 0x13;
};

// Time-outs in milliseconds, with the handheld's meaning:
// - ReadIntervalTimeout MAXDWORD with both read totals 0: a read returns at once with
//   the bytes already received, possibly none.
// - ReadIntervalTimeout and ReadTotalTimeoutMultiplier MAXDWORD, constant between 1 and
//   MAXDWORD - 1: a read returns at once with the bytes received; when there are none it
//   waits for the first one at most the constant.
// - Otherwise a read ends when all bytes came, when multiplier x bytes asked + constant
//   has elapsed since the call (no total limit when both are 0), or when more than the
//   interval passed between two bytes (counted from the first byte; 0 is no limit).
// - Writes end when all bytes went or multiplier x bytes + constant elapsed (no limit
//   when both are 0).
// A read or write that times out succeeds with the count it managed.
struct COMMTIMEOUTS {
  DWORD ReadIntervalTimeout = 0;
  DWORD ReadTotalTimeoutMultiplier = 0;
  DWORD ReadTotalTimeoutConstant = 0;
  DWORD WriteTotalTimeoutMultiplier = 0;
  DWORD WriteTotalTimeoutConstant = 0;
};

// Opens "COMn:" (also "COMn", without case) for reading and writing, exclusively. The
// port starts raw (no echo, no line editing, no translation) with reads that return at
// once. Null on failure, with GetLastError: ERROR_FILE_NOT_FOUND (no such port or no
// serial device there), ERROR_ACCESS_DENIED (in use, or not permitted),
// ERROR_GEN_FAILURE otherwise.
HSERIALPORT OpenSerialPort(const char* portName);
// Closes the port; FALSE for a null handle or when the close failed.
BOOL CloseSerialPort(HSERIALPORT port);

BOOL GetCommState(HSERIALPORT port, DCB* dcb);
// Applies all the settings or none.
BOOL SetCommState(HSERIALPORT port, const DCB* dcb);
BOOL GetCommTimeouts(HSERIALPORT port, COMMTIMEOUTS* timeouts);
BOOL SetCommTimeouts(HSERIALPORT port, const COMMTIMEOUTS* timeouts);

// Reads up to `size` bytes under the port's time-outs; *read gets the count. FALSE when
// the device failed or hung up (ERROR_GEN_FAILURE) or the read was aborted by PurgeComm
// (ERROR_OPERATION_ABORTED), with the bytes read before in the buffer and the count.
BOOL ReadSerialPort(HSERIALPORT port, void* buffer, DWORD size, DWORD* read);
// Writes the bytes under the port's write time-outs; *written (may be null) gets the count.
BOOL WriteSerialPort(HSERIALPORT port, const void* buffer, DWORD size, DWORD* written);
// Discards pending input and/or output and ends reads or writes in progress (PURGE_*).
// A write on the handheld returned once its bytes had gone out, so that a purge right
// after it never lost them; here a write returns once they are queued. PURGE_TXCLEAR
// therefore lets what is queued go out first, for as long as the line's speed needs for
// it (and a margin), and discards only what is still queued then (a line held back by its
// flow control).
BOOL PurgeComm(HSERIALPORT port, DWORD flags);

namespace platform {

// Highest port number of a name "COMn:" (COM0 exists only when mapped).
constexpr int kMaxSerialPortNumber = 255;

// The native device that a port name stands for, or "" when the name is not "COMn:".
std::string SerialPortDevice(const char* portName);

// A port the system can offer: its name "COMn:" (empty for a device that no name maps
// to), its native device and, for a USB adapter, the product name the system gives for
// it (else empty).
struct SerialPortEntry {
  std::string name;
  std::string device;
  std::string product;
};

// The ports mapped in the platform settings, by number, followed by the serial device
// nodes present (/dev/ttyS*, ttyUSB*, ttyACM*, ttyAMA*, rfcomm*) that no mapping names;
// /dev/ttyS<k> is named COM<k+1>: unless that name is mapped elsewhere. The product name
// comes from the device's USB device in /sys (its "product" file).
std::vector<SerialPortEntry> ListSerialPorts();

// What a port reaches, for a list the user picks from: the device, a node of the device
// folder named as under /dev (whichever folder stands for it), and the product name when
// there is one ("/dev/ttyUSB0 FT232R USB UART").
std::string SerialPortText(const SerialPortEntry& port);

// Gives every serial device node present that no port name reaches the first free
// number: one that no setting maps and whose default device (/dev/ttyS<n-1>) is not
// present, COM0 first. The mapping is saved in plataforma.ini, so that the number stored
// for the instrument reaches the same device at the next start. The count of devices
// mapped; a mapping that cannot be saved is not made.
int MapUnreachedSerialDevices();

// Tests: the folders that stand for /dev and /sys ("" for the system's own).
void SetSerialDeviceRoots(const std::string& devRoot, const std::string& sysRoot);

}  // namespace platform
