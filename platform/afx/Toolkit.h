#pragma once
// Glue between the window layer and the toolkit, for the layer's own sources (and tests that
// need to reach a toolkit window). Not for module code.

#include "platform/afxbase/Geometry.h"
#include "platform/afxbase/String.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;
class CWnd;

namespace kvafx
{
inline wxString ToWx(const char* s)
{
    return wxString::FromUTF8(s ? s : "");
}
inline wxString ToWx(const CString& s)
{
    return wxString::FromUTF8(s.GetString(), s.GetLength());
}
inline CString FromWx(const wxString& s)
{
    wxScopedCharBuffer b = s.ToUTF8();
    return CString(b.data() ? b.data() : "", int(b.length()));
}
// The id a dialog control was created with (-1 for IDC_STATIC).
int ControlId(const wxWindow* w);
// Creates the toolkit control for a template line and hooks its notifications.
wxWindow* CreateControl(wxWindow* parent, const struct ControlTemplate& c, int id, const wxString& text,
                        const wxPoint& pos, const wxSize& size, long border, bool afterRadio);
wxWindow* CreateCommonControl(wxWindow* parent, const struct ControlTemplate& c, int id, const wxPoint& pos,
                              const wxSize& size, long border);
// Turns a control's toolkit events into its notifications (BN_CLICKED, EN_CHANGE, ...).
void BindNotifications(wxWindow* control);
bool IsStaticControl(const wxWindow* w);
// A label of a resource script as the toolkit reads it: "&" before a letter or digit marks the
// mnemonic, "&&" stands for itself, and an "&" before anything else ("N & L") is kept as
// written, since no key could be meant by it.
wxString TemplateLabel(const wxString& text);
// Whether the control shows a caption that the toolkit reads for mnemonics.
bool IsLabelText(const wxWindow* w);
// A control's focus arrives: noted before its set-focus notification runs, so a handler that
// moves the focus on has the last word.
void NoteFocus(wxWindow* w);
// The smallest size the toolkit can draw the control in at its width; below it parts are cut
// off.
wxSize MinimumSize(wxWindow* control);
// The size a check box or radio button needs for the caption text at its font, with its mark and
// gap; taken at once after a change of font, which the toolkit's own measure takes only at its
// next pass. Empty where the toolkit offers no measure.
wxSize CheckBoxSize(wxWindow* box, const wxString& text);
// Controls inside the window take the size a template gives them: the theme's minimum heights
// and paddings (34 px entries and buttons) are dropped, the text and its frame stay.
void UseTemplateSizes(wxWindow* window);
// Lets the window manager move the window from where the mouse is (a drag by the caption).
void BeginMoveDrag(wxWindow* window);
// Whether the toolkit's widget is shown: the window's own flag can be set again by a map event
// that arrives after the window was hidden.
bool WidgetVisible(wxWindow* window);
// Picture formats are registered once, before the first picture is read.
void EnsureImageHandlers();
// Dialog templates outside of CDialog (form views, dialog bars): the template's font on a
// window with the size of a dialog unit, its controls, and the colours its owner's
// WM_CTLCOLOR handler chooses.
void ApplyTemplateFont(wxWindow* w, const struct DialogTemplate& t, double& unitX, double& unitY);
CRect MapDialogUnits(const CRect& units, double unitX, double unitY);
void CreateTemplateControls(wxWindow* parent, const struct DialogTemplate& t, double unitX, double unitY);
// Puts the static boxes among the parent's children behind the other controls.
void LayBoxesBelow(wxWindow* parent);
void ApplyControlColours(CWnd& owner);
// Command ids of menus, tools and accelerators. The toolkit takes ids below 32767 only; the
// class library's commands (0xE100 and up) and the program's upper ones get a reserved id of
// the toolkit's own, the same for the whole run.
int ToWxId(UINT command);
UINT FromWxId(int id);
// Installs the desktop's message box and clipboard and the program's locale. Called once the
// toolkit runs.
void InstallToolkitHandlers();
// The toolkit in German whatever the machine's locale: its own texts (stock buttons, file,
// print and colour pickers), dates, month and day names and calendars. LC_NUMERIC stays "C":
// number texts written with printf (option strings of the PDF kit, SQL) keep their decimal
// point. The program's German number forms are its own.
void UseProgramLocale();
} // namespace kvafx
