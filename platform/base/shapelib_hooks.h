// shapelib's file hooks on device paths: the files of a shapefile are opened through
// the platform layer (the device root, names without regard to case, so that
// parcelas.shp finds PARCELAS.SHP and its PARCELAS.SHX). shapelib's error texts are
// dropped: the callers answer its results and show what they must themselves.
//
// Header only, for the code that uses shapelib (include <shapefil.h> first).
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>

#include "platform/base/files.h"

namespace platform {
namespace shapelib_detail {

inline FILE* File(SAFile f) {
  return reinterpret_cast<FILE*>(f);
}
inline SAFile Open(const char* name, const char* mode) {
  return reinterpret_cast<SAFile>(OpenFile(name, mode));
}
inline SAOffset Read(void* p, SAOffset size, SAOffset n, SAFile f) {
  return std::fread(p, size, n, File(f));
}
inline SAOffset Write(void* p, SAOffset size, SAOffset n, SAFile f) {
  return std::fwrite(p, size, n, File(f));
}
inline SAOffset Seek(SAFile f, SAOffset offset, int whence) {
  // An offset back from the current position or the end comes as a wrapped unsigned value.
  return static_cast<SAOffset>(::fseeko(File(f), static_cast<off_t>(offset), whence));
}
inline SAOffset Tell(SAFile f) {
  return static_cast<SAOffset>(::ftello(File(f)));
}
inline int Flush(SAFile f) {
  return std::fflush(File(f));
}
inline int Close(SAFile f) {
  return std::fclose(File(f));
}
inline int Remove(const char* name) {
  return DeleteFile(name) ? 0 : -1;
}
inline void Silent(const char*) {}

}  // namespace shapelib_detail

// Hooks that open device paths; numbers of dBASE tables are read by shapelib's default.
inline SAHooks ShapelibDeviceHooks() {
  SAHooks g;
  SASetupDefaultHooks(&g);
  g.FOpen = shapelib_detail::Open;
  g.FRead = shapelib_detail::Read;
  g.FWrite = shapelib_detail::Write;
  g.FSeek = shapelib_detail::Seek;
  g.FTell = shapelib_detail::Tell;
  g.FFlush = shapelib_detail::Flush;
  g.FClose = shapelib_detail::Close;
  g.Remove = shapelib_detail::Remove;
  g.Error = shapelib_detail::Silent;
  return g;
}

}  // namespace platform
