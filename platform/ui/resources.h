// Dialog templates and bitmaps of a deliverable.
//
// Templates are resource-script text (the DIALOG / DIALOGEX subset with numeric
// ids, the standard control statements and CONTROL with a class name, DLGINIT
// items for combo and list boxes, and "<id> BITMAP "file"" lines). The build
// embeds a deliverable's scripts and bitmap files into a generated source file
// (cmake/EmbedResources.cmake) that registers them as one resource set when the
// deliverable is loaded.
#pragma once

#include <cstddef>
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
};

// Parses resource-script text; false with a message naming the line on the first error.
bool ParseResourceScript(const char* text, ResourceScript* script, std::string* error);

// What the generated file of a deliverable hands over.
struct EmbeddedScript {
  const char* name;  // file name, for messages
  const char* text;
};
struct EmbeddedBitmap {
  int id;
  const unsigned char* data;  // PNG file
  std::size_t size;
};

// Registers a resource set (kept by pointer: the arrays must live as long as the
// deliverable). Scripts are parsed at the first look-up; a script that does not
// parse is reported on the standard error and left out.
void RegisterResourceSet(const char* setName, const EmbeddedScript* scripts, int scriptCount,
                         const EmbeddedBitmap* bitmaps, int bitmapCount);
void UnregisterResourceSet(const char* setName);

// The template with that id in the registered sets (in the order they were
// registered); null when none has it.
const DialogTemplate* FindDialogTemplate(int templateId);
// The same, looking first in the set of the deliverable (program or module) that
// holds the address: a module's dialog finds the module's own template even when
// the program has one with the same id. CDialog passes its class's type.
const DialogTemplate* FindDialogTemplateFor(int templateId, const void* addressInDeliverable);
// The ids of the templates registered.
std::vector<int> DialogTemplateIds();
bool HasBitmapResource(int bitmapId);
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
                          const EmbeddedBitmap* bitmaps, int bitmapCount)
      : name_(setName) {
    RegisterResourceSet(setName, scripts, scriptCount, bitmaps, bitmapCount);
  }
  ~ResourceSetRegistration() { UnregisterResourceSet(name_); }
  ResourceSetRegistration(const ResourceSetRegistration&) = delete;
  ResourceSetRegistration& operator=(const ResourceSetRegistration&) = delete;

 private:
  const char* name_;
};

}  // namespace platform::ui
