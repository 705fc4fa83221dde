// Test images of JPEG 2000 made by hand, for sizes no encoder would write in a test's
// time.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// A bare JPEG 2000 codestream of w x h cells of one 8-bit band in one tile, with no
// decomposition level (one resolution, legal) and nothing coded: every code-block is
// left out, so that the whole image is 82 bytes of markers and one empty packet, and
// decodes as zero samples shifted to the middle of the 8-bit range: grey 128.
inline std::string CodestreamVacio(std::uint32_t w, std::uint32_t h) {
  std::string s;
  auto U16 = [&](unsigned v) {
    s += static_cast<char>(v >> 8);
    s += static_cast<char>(v & 0xFF);
  };
  auto U32 = [&](std::uint32_t v) {
    U16(v >> 16);
    U16(v & 0xFFFF);
  };
  U16(0xFF4F);  // SOC
  // SIZ: capabilities 0, the image and its one tile w x h at 0, 0; one band, 8 bits
  // unsigned, not subsampled.
  U16(0xFF51);
  U16(41);
  U16(0);
  for (std::uint32_t v : {w, h, 0u, 0u, w, h, 0u, 0u}) U32(v);
  U16(1);
  s += "\x07\x01\x01";
  // COD: no SOP or EPH, layer-resolution order, one layer, no colour transform; no
  // decomposition level, code-blocks of 64 x 64, the reversible 5/3 filter.
  U16(0xFF52);
  U16(12);
  s += std::string("\0\0", 2);
  U16(1);
  s += std::string("\0\0\x04\x04\0\x01", 6);
  // QCD: no quantisation, two guard bits; the one sub-band's exponent 8.
  U16(0xFF5C);
  U16(4);
  s += "\x40\x40";
  // SOT: tile 0, its part 0 of 1, 15 bytes long; SOD; one empty packet; EOC.
  U16(0xFF90);
  U16(10);
  U16(0);
  U32(15);
  s += std::string("\0\x01", 2);
  U16(0xFF93);
  s += std::string(1, '\0');
  U16(0xFFD9);
  return s;
}

}  // namespace testsupport
