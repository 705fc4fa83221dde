// The remote-control marker: a driver library built with this source exports SoportaRC2, so
// the program drives its instrument in remote-control mode (from the pole, the readings taken
// continuously). The jobs build the GeoCOM driver with it.
#include "drivers/InterfazDriver.h"

extern "C" int32_t SoportaRC2(void) {
  return 1;
}
