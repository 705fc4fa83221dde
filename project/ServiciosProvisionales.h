// A stand-in for SepararCodigos of the data tables subsystem, which has not reached the
// tree yet: the survey selections and the profile names split code texts with it. It
// goes when the real one comes.
#pragma once

#include <string>
#include <vector>

namespace provisional {

// The parts of a code text cut at every "," and line end; runs of separators count as
// one, so there are no empty parts. The text is taken in a buffer of 256 characters.
void SepararCodigos(const char* texto, std::vector<std::string>* partes);

}  // namespace provisional
