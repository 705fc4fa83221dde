// Dialog templates and bitmaps of a deliverable.
//
// Templates are resource-script text (the DIALOG / DIALOGEX subset, the standard
// control statements and CONTROL with a class name, DLGINIT items for combo and
// list boxes, and "<id> BITMAP "file"" and "<id> ICON "file"" lines). Ids are numbers or names that
// "#define NAME value" gave a value, in the script or in a header it includes with
// #include "file": the screen's code includes the same header, so that every id is
// written once. Of a header only its #define and #include lines count (#pragma,
// #ifndef guards and C++ text are passed over; no conditional is evaluated);
// #include <file> (a system header) is passed over. The
// build embeds a deliverable's scripts, their headers and bitmap files into a
// generated source file (cmake/EmbedResources.cmake) that registers them as one
// resource set when the deliverable is loaded.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/wintypes.h"

namespace platform::ui {

// One control of a template, in dialog units.
struct DialogItemTemplate {
  std::string className;  // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX", or a common control
  std::string text;
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

// An initial item of a combo or list box (the DLGINIT of the dialog).
struct DialogInitItem {
  int controlId = 0;
  UINT message = 0;  // CB_ADDSTRING or LB_ADDSTRING
  std::string text;
};

struct DialogTemplate {
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::string fontName;
  int fontSize = 0;  // points; 0 without a FONT statement
  std::vector<DialogItemTemplate> items;
  std::vector<DialogInitItem> initItems;

  const DialogItemTemplate* FindItem(int controlId) const;
};

struct BitmapReference {
  int id = 0;
  std::string file;  // as written in the script
};

struct ResourceScript {
  std::vector<DialogTemplate> dialogs;
  std::vector<BitmapReference> bitmaps;
  std::vector<BitmapReference> icons;  // "<id> ICON "file"" lines (PNG pictures)
};

// The text of a file that a script includes, by the name it is included by; null when there
// is none.
using IncludeResolver = std::function<const char*(const std::string& name)>;

// Parses resource-script text; false with a message naming the line on the first error.
// An #include "file" that the resolver does not know (or without one) is an error.
bool ParseResourceScript(const char* text, ResourceScript* script, std::string* error,
                         const IncludeResolver& includes = nullptr);

// What the generated file of a deliverable hands over.
struct EmbeddedScript {
  const char* name;  // file name, for messages; for a header the name it is included by
  const char* text;
};
struct EmbeddedBitmap {
  int id;
  const unsigned char* data;  // PNG file
  std::size_t size;
  bool icon = false;  // an ICON line: icons have ids of their own, apart from bitmaps
};

// Registers a resource set (kept by pointer: the arrays must live as long as the
// deliverable). Scripts are parsed at the first look-up; a script that does not
// parse is reported on the standard error and left out.
void RegisterResourceSet(const char* setName, const EmbeddedScript* scripts, int scriptCount,
                         const EmbeddedBitmap* bitmaps, int bitmapCount,
                         const EmbeddedScript* headers = nullptr, int headerCount = 0);
void UnregisterResourceSet(const char* setName);

// The template with that id in the registered sets (in the order they were
// registered); null when none has it.
const DialogTemplate* FindDialogTemplate(int templateId);
// The same, looking first in the set of the deliverable (program or module) that
// holds the address: a module's dialog finds the module's own template even when
// the program has one with the same id. CDialog passes its class's type.
const DialogTemplate* FindDialogTemplateFor(int templateId, const void* addressInDeliverable);
// The handle of a deliverable's resources: the load address of the program or module
// that holds the address; null when none does.
HINSTANCE ResourceHandleOf(const void* addressInDeliverable);
// The deliverable whose bitmaps a look-up by id tries first on the calling thread (as a
// module's code sets it while it runs, so that its bitmaps are found before the program's
// bitmaps of the same ids); null: the sets in the order they were registered. Returns
// the handle it replaces.
HINSTANCE SetResourceHandle(HINSTANCE instance);
HINSTANCE GetResourceHandle();
// The ids of the templates registered.
std::vector<int> DialogTemplateIds();
bool HasBitmapResource(int bitmapId);
bool HasIconResource(int iconId);
// Adds or replaces a bitmap resource with a copy of a bitmap (tests author
// their own pictures this way).
bool RegisterBitmap(int bitmapId, HBITMAP bitmap);

// Dialog units to pixels: a template 140 units wide spans the 240-pixel display.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

// Helper for the generated files: registers the set for the life of the deliverable.
class ResourceSetRegistration {
 public:
  ResourceSetRegistration(const char* setName, const EmbeddedScript* scripts, int scriptCount,
                          const EmbeddedBitmap* bitmaps, int bitmapCount,
                          const EmbeddedScript* headers = nullptr, int headerCount = 0)
      : name_(setName) {
    RegisterResourceSet(setName, scripts, scriptCount, bitmaps, bitmapCount, headers,
                        headerCount);
  }
  ~ResourceSetRegistration() { UnregisterResourceSet(name_); }
  ResourceSetRegistration(const ResourceSetRegistration&) = delete;
  ResourceSetRegistration& operator=(const ResourceSetRegistration&) = delete;

 private:
  const char* name_;
};

}  // namespace platform::ui
