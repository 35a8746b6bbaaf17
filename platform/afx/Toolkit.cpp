#include "platform/afx/Toolkit.h"
#include "platform/afx/Dialog.h"
#include "platform/afxbase/Clipboard.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/MessageBoxLater.h"
#include "platform/afx/Wnd.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/uilocale.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <clocale>
#include <cstdlib>

namespace kvafx
{
namespace
{
int desktopMessageBox(HWND owner, const CString& text, const CString& caption, UINT type)
{
    UINT kind = type & MB_TYPEMASK;
    long style = 0;
    switch (type & MB_ICONMASK)
    {
    case MB_ICONERROR:
        style |= wxICON_ERROR;
        break;
    case MB_ICONQUESTION:
        style |= wxICON_QUESTION;
        break;
    case MB_ICONWARNING:
        style |= wxICON_WARNING;
        break;
    case MB_ICONINFORMATION:
        style |= wxICON_INFORMATION;
        break;
    default:
        break;
    }
    // The toolkit knows Yes/No/Cancel and OK/Cancel; the other kinds borrow those buttons.
    int answers[3] = {IDOK, IDCANCEL, IDCANCEL}; // yes-or-ok, no, cancel
    switch (kind)
    {
    case MB_OKCANCEL:
        style |= wxOK | wxCANCEL;
        break;
    case MB_YESNO:
        style |= wxYES_NO;
        answers[0] = IDYES, answers[1] = IDNO;
        break;
    case MB_YESNOCANCEL:
        style |= wxYES_NO | wxCANCEL;
        answers[0] = IDYES, answers[1] = IDNO;
        break;
    case MB_RETRYCANCEL:
        style |= wxOK | wxCANCEL;
        answers[0] = IDRETRY;
        break;
    case MB_ABORTRETRYIGNORE:
        style |= wxYES_NO | wxCANCEL;
        answers[0] = IDABORT, answers[1] = IDRETRY, answers[2] = IDIGNORE;
        break;
    default:
        style |= wxOK;
    }
    if ((type & MB_DEFMASK) == MB_DEFBUTTON2)
        style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
    CWnd* ownerWnd = CWnd::FromHandle(owner);
    // A box without an owner belongs to the window the user works in: owned by the main
    // window only, a click on that other window would hide the box behind it.
    wxWindow* ownerWx = ownerWnd && ownerWnd->GetWx() ? wxGetTopLevelParent(ownerWnd->GetWx()) : DefaultOwner();
    wxMessageDialog dlg(ownerWx, ToWx(text), ToWx(caption), style);
    if (kind == MB_RETRYCANCEL)
        dlg.SetOKCancelLabels("&Wiederholen", "Abbrechen");
    else if (kind == MB_ABORTRETRYIGNORE)
        dlg.SetYesNoCancelLabels("&Abbrechen", "&Wiederholen", "&Ignorieren");
    else if (style & wxYES_NO)
    {
        if (style & wxCANCEL)
            dlg.SetYesNoCancelLabels("&Ja", "&Nein", "Abbrechen");
        else
            dlg.SetYesNoLabels("&Ja", "&Nein");
    }
    else if (style & wxCANCEL)
        dlg.SetOKCancelLabels("OK", "Abbrechen");
    switch (dlg.ShowModal())
    {
    case wxID_YES:
    case wxID_OK:
        return answers[0];
    case wxID_NO:
        return answers[1];
    default:
        return kind == MB_OK ? IDOK : answers[2];
    }
}

bool setClipboard(const CString& text)
{
    wxClipboardLocker lock;
    if (!lock)
        return false;
    return wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)));
}

CString getClipboard()
{
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
        return CString();
    wxTextDataObject data;
    wxTheClipboard->GetData(data);
    return FromWx(data.GetText());
}
} // namespace

void EnsureImageHandlers()
{
    static bool done = false;
    if (!done)
    {
        wxInitAllImageHandlers();
        done = true;
    }
}

void UseProgramLocale()
{
    // German dates, month and day names and the week from Monday in the toolkit's date
    // fields and calendars, whatever locale the program was started in. GTK translates
    // through gettext at the moment it shows a text, so German messages set after its start
    // reach every later dialog. LANGUAGE would take precedence over them.
    const char* german = "de_DE.UTF-8";
    if (!std::setlocale(LC_ALL, german))
    {
        german = "de_DE.utf8";
        std::setlocale(LC_ALL, german);
    }
    wxUILocale::UseLocaleName(german);
    setenv("LANGUAGE", "de", 1);
    std::setlocale(LC_NUMERIC, "C");
    // The toolkit's own catalogue for the labels it makes itself (stock buttons).
    auto* translations = new wxTranslations;
    translations->SetLanguage(wxLANGUAGE_GERMAN);
    translations->AddStdCatalog();
    wxTranslations::Set(translations);
}

void InstallToolkitHandlers()
{
    UseProgramLocale();
    EnsureImageHandlers();
    SetMessageBoxHandler(desktopMessageBox);
    SetEventLoopPoster([](std::function<void()> call) {
        if (wxTheApp)
            wxTheApp->CallAfter(std::move(call));
    });
    CClipboard::SetBackend({setClipboard, getClipboard});
}
} // namespace kvafx
