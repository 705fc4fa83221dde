// The image library of the ECW and JPEG 2000 backgrounds: files opened, their file
// information (size in cells, cell-size unit, cell increments, origin, datum,
// projection) and a view of them read at a chosen pixel size.
//
// JPEG 2000 files (JP2 boxes or a bare codestream) are read through OpenJPEG; their
// georeference comes from the GeoJP2 box (the degenerate GeoTIFF inside a "uuid" box):
// tie point and pixel scale, or the model transformation, and the units of its GeoKeys.
// ECW files cannot be read here: opening one fails with NCS_FILE_FORMAT_NOT_SUPPORTED.
//
// A view is a world window drawn at a size in pixels; it is decoded at the coarsest
// resolution level that still has at least as many pixels as the view asks for (the
// nearest level at or above the view's resolution), only over the window, and then
// resampled to the view's size. An image with too few levels for a view would have far
// more cells decoded than the view shows: such a view is refused
// (NCS_COULDNT_ALLOC_MEMORY) when it needs more than 16 cells a view pixel and more than
// 2^24 samples (64 MB decoded).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum NCSError {
  NCS_SUCCESS = 0,
  NCS_FILE_NOT_FOUND,
  NCS_FILE_OPEN_FAILED,
  NCS_FILE_INVALID,
  NCS_FILE_FORMAT_NOT_SUPPORTED,  // an ECW file: no ECW decoder on this platform
  NCS_FILE_NOT_OPEN,
  NCS_INVALID_PARAMETER,
  NCS_COULDNT_ALLOC_MEMORY,
  NCS_FILE_IO_ERROR,
};

// The library's own text of an error (English).
const char* NCSGetErrorText(NCSError error);

enum CellSizeUnits {
  ECW_CELL_UNITS_INVALID = 0,  // no georeference
  ECW_CELL_UNITS_METERS = 1,
  ECW_CELL_UNITS_DEGREES = 2,
  ECW_CELL_UNITS_FEET = 3,
  ECW_CELL_UNITS_UNKNOWN = 4,
};

struct NCSFileViewFileInfoEx {
  std::uint32_t nSizeX = 0;  // cells
  std::uint32_t nSizeY = 0;
  std::uint16_t nBands = 0;
  CellSizeUnits eCellSizeUnits = ECW_CELL_UNITS_INVALID;
  double fCellIncrementX = 1.0;  // world units a cell, +x to the east
  double fCellIncrementY = 1.0;  // negative when rows run south (origin at the top)
  double fOriginX = 0.0;         // world position of the corner of the first cell of the first row
  double fOriginY = 0.0;
  const char* szDatum = "";       // "RAW" without georeference
  const char* szProjection = "";  // "EPSG:<code>", "GEODETIC" or "RAW"
};

class CNCSFile {
 public:
  CNCSFile() = default;
  virtual ~CNCSFile();
  CNCSFile(const CNCSFile&) = delete;
  CNCSFile& operator=(const CNCSFile&) = delete;

  // Opens the image (device path). Progressive display and writing are not offered:
  // both must be false.
  NCSError Open(const char* devicePath, bool progressive, bool write);
  NCSError Close(bool freeCache);
  // The file information of the open image; null when none is open.
  NCSFileViewFileInfoEx* GetFileInfo();

  // Prepares a view: bands of bandList (0 the first band; one band is shown grey, three
  // as red, green and blue), width x height pixels showing the world window from
  // (topLeftX, topLeftY) to (bottomRightX, bottomRightY).
  virtual NCSError SetView(int numberOfBands, const int* bandList, int width, int height,
                           double topLeftX, double topLeftY, double bottomRightX,
                           double bottomRightY);
  // Reads the prepared view into rgb: width x height pixels of red, green and blue, top
  // row first. Pixels outside the image stay black.
  NCSError ReadViewRGB(std::vector<unsigned char>* rgb);
  // The resolution level the prepared view is read at (0 full resolution, each level
  // halves it).
  int ViewResolutionLevel() const { return view_.reduce; }
  // The cells of one band the prepared view decodes (0 when none is prepared).
  double ViewDecodedCells() const { return view_.set ? DecodedCells(view_) : 0; }

  // A view is decoded when its cells are at most this many a view pixel, or when its
  // samples (cells times the image's bands) are at most kMaxDecodedSamples.
  static constexpr double kMaxDecodedCellsPerPixel = 16;
  static constexpr double kMaxDecodedSamples = 16777216;  // 2^24: 64 MB of decoded samples

  int m_nNumberOfBands = 0;

 protected:
  struct View {
    bool set = false;
    int bands[3] = {0, 1, 2};
    int numberOfBands = 0;
    int width = 0;
    int height = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the window in full-resolution cells
    int reduce = 0;
  };
  const View& CurrentView() const { return view_; }

 private:
  // The full-resolution cells the view's window covers, clipped to the image: false when
  // it misses the image.
  bool ClippedArea(const View& v, int* x0, int* y0, int* x1, int* y1) const;
  // The cells of one band decoded for the view, at its level.
  double DecodedCells(const View& v) const;

  std::string path_;  // native path
  bool open_ = false;
  bool codestream_ = false;  // a bare codestream rather than JP2 boxes
  int resolutions_ = 1;
  NCSFileViewFileInfoEx info_;
  std::string datum_;
  std::string projection_;
  View view_;
};
