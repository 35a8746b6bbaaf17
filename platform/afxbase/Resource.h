#pragma once
// Resource scripts in the Windows .rc syntax (the subset the program uses): DIALOGEX with its
// control statements, MENU, STRINGTABLE, ACCELERATORS, TOOLBAR, ICON and BITMAP lines, with
// the numeric ids of a resource.h. Scripts are compiled into the program; the build checks
// each one, so a faulty script stops the build with file and line, not a user's dialog.

#include "platform/afxbase/String.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvafx
{
// Kinds of control a dialog template can hold.
enum class ControlKind
{
    Static,     // LTEXT, RTEXT, CTEXT, static CONTROL
    Picture,    // ICON, static with SS_BITMAP/SS_ICON
    Frame,      // GROUPBOX, SS_ETCHEDFRAME and friends
    PushButton, // PUSHBUTTON, DEFPUSHBUTTON
    CheckBox,   // CHECKBOX, AUTOCHECKBOX, Button with BS_AUTOCHECKBOX
    RadioButton,
    Edit, // EDITTEXT
    ComboBox,
    ListBox,
    ListView,   // SysListView32
    SpinButton, // msctls_updown32
    Progress,   // msctls_progress32
    DateTime,   // SysDateTimePick32
    Tab,        // SysTabControl32
    Slider,     // msctls_trackbar32
    ScrollBar,
    Custom, // a window class of the program's own; created as a plain panel
};

struct ControlTemplate
{
    ControlKind kind = ControlKind::Static;
    CString text;
    int id = -1;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;
    DWORD exStyle = 0;
    CString windowClass;
    bool defaultButton = false;
    int line = 0;
};

struct DialogTemplate
{
    int id = 0;
    CString name;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString caption;
    CString fontFace = "MS Sans Serif";
    int fontSize = 8;
    int fontWeight = 400;
    bool fontItalic = false;
    int menuId = 0;
    std::vector<ControlTemplate> controls;
    CString file;
    int line = 0;
};

struct MenuItem
{
    CString text; // empty for a separator
    int id = 0;
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItem> popup; // non-empty for a POPUP
    bool isPopup = false;
};

struct MenuTemplate
{
    int id = 0;
    std::vector<MenuItem> items;
};

struct Accelerator
{
    int key = 0; // virtual key or character
    bool virtKey = false;
    bool control = false, shift = false, alt = false;
    int command = 0;
};

struct ToolbarTemplate
{
    int id = 0;
    int buttonWidth = 16, buttonHeight = 15;
    std::vector<int> buttons; // 0 for a separator
};

// A parsed script. Everything the program looks up by id lands here.
struct ResourceSet
{
    std::map<int, DialogTemplate> dialogs;
    std::map<CString, DialogTemplate> namedDialogs;
    std::map<int, MenuTemplate> menus;
    std::map<int, CString> strings;
    std::map<int, std::vector<Accelerator>> accelerators;
    std::map<int, ToolbarTemplate> toolbars;
    std::map<int, CString> icons;          // id -> file, relative to the resources folder
    std::map<int, CString> bitmaps;        // id -> file
    std::map<CString, CString> namedFiles; // name -> file, for resources named by text
    std::map<CString, int> symbols;        // the #defines seen
};

// Reads an included file (resource.h) by the name the script gives; nullopt when missing.
using IncludeReader = std::function<std::optional<std::string>(const std::string& name)>;
// Tells whether a picture file named in the script exists.
using FileChecker = std::function<bool(const std::string& relativePath)>;

struct ParseError
{
    std::string file;
    int line = 0;
    std::string message;
    // "file(line): message", the form compilers use.
    std::string text() const;
};

// Parses a script. Unknown statements, controls, control classes or symbolic ids, missing
// includes and picture files the checker cannot find are errors; the first one ends parsing.
bool ParseResourceScript(const std::string& text, const std::string& fileName, const IncludeReader& include,
                         const FileChecker& files, ResourceSet& out, ParseError& error);

// The scripts compiled into the program register here at start-up.
struct EmbeddedScript
{
    const char* fileName;
    const char* text;
    // Included headers by name, in pairs: name, text, ..., nullptr.
    const char* const* headers;
};
void RegisterResourceScript(const EmbeddedScript& script);

// All registered scripts, parsed once; a faulty one aborts with file and line.
const ResourceSet& Resources();
const DialogTemplate* FindDialogTemplate(int id);
const DialogTemplate* FindDialogTemplate(const CString& name);
const MenuTemplate* FindMenu(int id);
const ToolbarTemplate* FindToolbar(int id);
const std::vector<Accelerator>* FindAccelerators(int id);

// The program's resources folder ($KV_RESOURCES or resources/ beside the program or the
// source tree), and a file in it looked up case-insensitively with "/" separators.
std::string ResourceFolder();
std::optional<std::string> FindResourceFile(const std::string& relativePath);
// A file stands relative to the resources folder; some scripts write "res\\x.bmp".
std::string NormalizeResourcePath(const std::string& path);
} // namespace kvafx

// The string table entry, or an empty text.
BOOL AfxLoadString(UINT id, CString& text);
