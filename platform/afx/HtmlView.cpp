/*
 * Shows web pages and local files in a view through the toolkit's WebKit browser, and prints them
 * on paper or to PDF. An address becomes a URL, the script setting is matched to it, and then it
 * loads; signals from the browser drive the busy flag and the completion hooks. WebKit and GTK
 * functions come from one table of looked-up pointers, which may be null and are tested first. The
 * browser is released once, at its own destruction or the view's, whichever comes first. Printing
 * outlives the call that starts it, so its state stays on the heap until the finished signal.
 */
#include "platform/afx/HtmlView.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afxbase/AfxRes.h"

#include <wx/toplevel.h>
#include <wx/webview.h>

#include <cctype>
#include <cstring>
#include <dlfcn.h>
#include <glib.h>
#include <filesystem>
#include <memory>
#include <string>

IMPLEMENT_DYNAMIC(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
END_MESSAGE_MAP()

// WebKitGTK is loaded with the toolkit's browser; the few calls wx does not wrap are looked
// up there, so the build needs no WebKit or GTK headers.
namespace
{
// Gives null when no loaded library has the symbol. Nothing checks F against the real function, so
// each signature has to match the C declaration exactly.
template <class F> F lookup(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// The member initializers do the lookups, so constructing the table fills it.
struct WebKit
{
    using Settings = void* (*)(void* webView);
    using SetBool = void (*)(void* settings, int value);
    using SetText = void (*)(void* settings, const char* value);
    using New = void* (*)(void* webView);
    using SetObject = void (*)(void* operation, void* object);
    using Run = void (*)(void* operation);
    using RunDialog = int (*)(void* operation, void* parentWindow);
    using Make = void* (*)();
    using SetKey = void (*)(void* settings, const char* key, const char* value);
    using SetInt = void (*)(void* object, int value);
    using Unref = void (*)(void* object);
    using Connect = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                      void (*destroy)(void*, void*), int flags);
    using Disconnect = void (*)(void* instance, unsigned long handler);

    Settings settings = lookup<Settings>("webkit_web_view_get_settings");
    SetBool setScriptMarkup = lookup<SetBool>("webkit_settings_set_enable_javascript_markup");
    SetText setDefaultCharset = lookup<SetText>("webkit_settings_set_default_charset");
    New newOperation = lookup<New>("webkit_print_operation_new");
    SetObject setPrintSettings = lookup<SetObject>("webkit_print_operation_set_print_settings");
    SetObject setPageSetup = lookup<SetObject>("webkit_print_operation_set_page_setup");
    Run print = lookup<Run>("webkit_print_operation_print");
    RunDialog runDialog = lookup<RunDialog>("webkit_print_operation_run_dialog");
    Make newPrintSettings = lookup<Make>("gtk_print_settings_new");
    SetKey setPrintKey = lookup<SetKey>("gtk_print_settings_set");
    SetInt setSettingsOrientation = lookup<SetInt>("gtk_print_settings_set_orientation");
    Make newPageSetup = lookup<Make>("gtk_page_setup_new");
    SetInt setPageOrientation = lookup<SetInt>("gtk_page_setup_set_orientation");
    Unref unref = lookup<Unref>("g_object_unref");
    Connect connect = lookup<Connect>("g_signal_connect_data");
    Disconnect disconnect = lookup<Disconnect>("g_signal_handler_disconnect");
    using NewPaper = void* (*)(const char* name, const char* displayName, double width, double height, int unit);
    NewPaper newPaper = lookup<NewPaper>("gtk_paper_size_new_custom");
    SetObject setPagePaper = lookup<SetObject>("gtk_page_setup_set_paper_size");
    SetObject setSettingsPaper = lookup<SetObject>("gtk_print_settings_set_paper_size");
    Unref freePaper = lookup<Unref>("gtk_paper_size_free");
    SetText setPrinter = lookup<SetText>("gtk_print_settings_set_printer");

    // Covers what the print code calls without a further test. The paper functions and setPrinter
    // are left out: they are tested where they are used, and printing goes on without them.
    bool canPrint() const
    {
        return newOperation && setPrintSettings && setPageSetup && print && runDialog && newPrintSettings &&
               setPrintKey && setSettingsOrientation && newPageSetup && setPageOrientation && unref &&
               connect && disconnect;
    }
};

// The lookups run once, at the first call; a symbol not loaded by then stays null for the rest of
// the run.
const WebKit& webKit()
{
    static const WebKit api;
    return api;
}

// GTK's own value for millimetres (GTK_UNIT_MM), repeated because its headers are not included.
constexpr int kUnitMm = 3;

// The paper of the session's print set-up on a page set-up or print settings object.
void applySetupPaper(const WebKit& api, WebKit::SetObject set, void* object)
{
    const CPrintSetup& setup = SessionPrintSetup();
    // Without a positive width and height the object keeps its default paper.
    if (setup.paperWidthMm <= 0 || setup.paperHeightMm <= 0 || !api.newPaper || !set || !api.freePaper)
        return;
    const std::string name = setup.paper.IsEmpty() ? std::string("custom") : setup.paper.str();
    void* paper = api.newPaper(name.c_str(), name.c_str(), setup.paperWidthMm, setup.paperHeightMm, kUnitMm);
    if (!paper)
        return;
    set(object, paper);
    // Both setters take a copy of the paper, so this one still belongs to this function.
    api.freePaper(paper);
}

// These repeat the values of GTK's page orientations and of WebKit's print dialog response.
constexpr int kPortrait = 0;
constexpr int kLandscape = 1;
constexpr int kDialogCancelled = 1;

bool hasScheme(const std::string& text)
{
    size_t colon = text.find(':');
    // One letter before the colon is a drive, not a scheme.
    if (colon == std::string::npos || colon < 2)
        return false;
    for (size_t i = 0; i < colon; ++i)
    {
        char c = text[i];
        // The casts matter for bytes above 127: a plain char may be negative there, which the
        // character tests do not accept.
        bool ok =
            std::isalpha(static_cast<unsigned char>(c)) ||
            (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        if (!ok)
            return false;
    }
    return true;
}

// Works byte by byte and leaves letters, digits and the characters in keep as they are. A space,
// 0x20, becomes "%20": the high half gives 2, the low half 0.
std::string percentEncode(const std::string& text, const char* keep)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
    {
        if (std::isalnum(c) || std::strchr("-._~", c) || (c && std::strchr(keep, c)))
            out += char(c);
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string fileUrl(const std::string& path, const std::string& fragment, bool hasFragment)
{
    std::error_code error;
    // A relative path is resolved against the working directory. If that fails, the error code is
    // set instead of an exception and the path is used as given.
    std::filesystem::path full = std::filesystem::absolute(path, error);
    std::string url =
        "file://" + percentEncode(error ? path : full.lexically_normal().string(), "/!$&'()*+,;=:@");
    if (hasFragment)
        url += "#" + percentEncode(fragment, "/?!$&'()*+,;=:@%");
    return url;
}

// The setting belongs to the web view and lasts until it is set again, so it has to be switched on
// for other pages as well as off for local files, and before the page loads.
void applyScriptRule(wxWebView* browser, const wxString& url)
{
    const WebKit& api = webKit();
    if (!browser || !api.settings || !api.setScriptMarkup)
        return;
    void* settings = api.settings(browser->GetNativeBackend());
    if (settings)
        api.setScriptMarkup(settings, url.StartsWith("file:") ? 0 : 1);
}

// Shared by the two print signal handlers. The finished handler deletes it, or OnFilePrint does
// when the dialog is cancelled.
struct PrintJob
{
    std::function<void(bool)> done;
    bool failed = false;
};

// Only notes the failure. WebKit emits "finished" after "failed", and that handler still needs the
// job, so it must not be freed here.
void onPrintFailed(void*, void*, void* data)
{
    static_cast<PrintJob*>(data)->failed = true;
}

void onPrintFinished(void* operation, void* data)
{
    // Takes the job over, so it is freed on return whether or not there is a callback.
    std::unique_ptr<PrintJob> job(static_cast<PrintJob*>(data));
    if (job->done)
        job->done(!job->failed);
    // Gives back the reference that newPrintOperation handed out; the signal emission holds its
    // own while the handlers run.
    webKit().unref(operation);
}
} // namespace

// Plain functions that GLib can call. The data pointer is the view itself, so the handlers have to
// be disconnected before the view is gone; releaseBrowser does that.
struct HtmlViewSignals
{
    static void uriChanged(void*, void*, void* data)
    {
        // The address changes before a load reports its start; look once the signals are through.
        auto* view = static_cast<CHtmlView*>(data);
        if (view->m_pBrowser)
            view->m_pBrowser->CallAfter([view] { view->onUriChanged(); });
    }
    static void loadChanged(void*, int loadEvent, void* data)
    {
        // WebKit counts its load events from 0 to 3: started, redirected, committed, finished. The
        // middle two leave the flag set, and a failed load ends with finished too.
        constexpr int kStarted = 0, kFinished = 3;
        auto* view = static_cast<CHtmlView*>(data);
        if (loadEvent == kStarted)
            view->m_bLoading = true;
        else if (loadEvent == kFinished)
            view->m_bLoading = false;
    }
};

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() = default;

wxWindow* CHtmlView::createViewWindow(wxWindow* parent)
{
    m_pBrowser = wxWebView::New(parent, wxID_ANY, "about:blank");
    if (!m_pBrowser)
        return nullptr;
    const WebKit& api = webKit();
    // The default set below applies to pages that name no character set. Browsers read the label
    // iso-8859-1 as windows-1252, so byte 0x80 still shows as the euro sign.
    void* native = m_pBrowser->GetNativeBackend();
    // Our report files are written in code page 1252 and name no character set.
    if (native && api.settings && api.setDefaultCharset)
        api.setDefaultCharset(api.settings(native), "iso-8859-1");
    m_pBrowser->Bind(wxEVT_WEBVIEW_NAVIGATING, &CHtmlView::onNavigating, this);
    m_pBrowser->Bind(wxEVT_WEBVIEW_LOADED, &CHtmlView::onLoaded, this);
    m_pBrowser->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, &CHtmlView::onTitleChanged, this);
    // A jump inside the page loads nothing; only the address tells of it.
    if (native && api.connect)
    {
        // The ids are kept for releaseBrowser, where 0 means not connected. GLib takes any handler
        // as a plain function pointer and calls it with the signal's own arguments, hence the
        // casts.
        m_uriHandler =
            api.connect(native, "notify::uri", reinterpret_cast<void (*)()>(&HtmlViewSignals::uriChanged),
                        this, nullptr, 0);
        m_loadHandler =
            api.connect(native, "load-changed", reinterpret_cast<void (*)()>(&HtmlViewSignals::loadChanged),
                        this, nullptr, 0);
    }
    m_pBrowser->Bind(wxEVT_DESTROY, &CHtmlView::onBrowserDestroy, this);
    return m_pBrowser;
}

void CHtmlView::onTitleChanged(wxWebViewEvent& event)
{
    OnTitleChange(CString(event.GetString().ToStdString(wxConvUTF8)));
    event.Skip();
}

void CHtmlView::onBrowserDestroy(wxWindowDestroyEvent& event)
{
    // Destroy events also travel up from child windows; only the browser's own may end the
    // connection.
    if (event.GetEventObject() == m_pBrowser)
        releaseBrowser();
    event.Skip();
}

// Undoes the connections of createViewWindow. It is reached from the browser's destroy event and
// from PostNcDestroy; the second call finds a null pointer and returns.
void CHtmlView::releaseBrowser()
{
    wxWebView* browser = m_pBrowser;
    if (!browser)
        return;
    for (unsigned long* handler : {&m_uriHandler, &m_loadHandler})
    {
        if (*handler && webKit().disconnect)
            webKit().disconnect(browser->GetNativeBackend(), *handler);
        *handler = 0;
    }
    browser->Unbind(wxEVT_WEBVIEW_NAVIGATING, &CHtmlView::onNavigating, this);
    browser->Unbind(wxEVT_WEBVIEW_LOADED, &CHtmlView::onLoaded, this);
    browser->Unbind(wxEVT_WEBVIEW_TITLE_CHANGED, &CHtmlView::onTitleChanged, this);
    browser->Unbind(wxEVT_DESTROY, &CHtmlView::onBrowserDestroy, this);
    m_pBrowser = nullptr;
}

// The view's window goes first and its object with it; the browser, a child, is destroyed
// after that and must no longer reach this object.
void CHtmlView::PostNcDestroy()
{
    releaseBrowser();
    CView::PostNcDestroy();
}

// Resolves an address in this order: empty, anchor in the current page, complete URL, file path. A
// complete URL is returned unchanged, without any encoding.
CString CHtmlView::ToUrl(const CString& address, const CString& current)
{
    std::string text = address.str();
    if (text.empty())
        return CString();
    if (text[0] == '#')
    {
        std::string base = current.str();
        base = base.substr(0, base.find('#'));
        if (base.empty())
            base = "about:blank";
        return CString(base + "#" + percentEncode(text.substr(1), "/?!$&'()*+,;=:@%"));
    }
    if (hasScheme(text))
        return address;
    std::error_code error;
    // A "#" may belong to the file name. If a file of the full name exists, all of it is the path;
    // otherwise "r.htm#top" splits at the last "#" into "r.htm" and "top".
    size_t hash = text.rfind('#');
    if (hash == std::string::npos || std::filesystem::exists(text, error))
        return CString(fileUrl(text, "", false));
    return CString(fileUrl(text.substr(0, hash), text.substr(hash + 1), true));
}

void CHtmlView::Navigate(LPCTSTR url, DWORD, LPCTSTR, LPCTSTR, void*, DWORD)
{
    Navigate2(url);
}

// Only the URL is used; the other arguments are ignored. A null or empty address leaves the page
// shown as it is.
void CHtmlView::Navigate2(LPCTSTR url, DWORD, LPCTSTR, LPCTSTR, void*, DWORD)
{
    if (!m_pBrowser || !url)
        return;
    CString target = ToUrl(CString(url), GetLocationURL());
    if (target.IsEmpty())
        return;
    applyScriptRule(m_pBrowser, wxString::FromUTF8(target.str()));
    m_pBrowser->LoadURL(wxString::FromUTF8(target.str()));
}

void CHtmlView::GoBack()
{
    if (m_pBrowser && m_pBrowser->CanGoBack())
        m_pBrowser->GoBack();
}

void CHtmlView::GoForward()
{
    if (m_pBrowser && m_pBrowser->CanGoForward())
        m_pBrowser->GoForward();
}

void CHtmlView::GoHome()
{
    CString home = GetHomePage();
    Navigate2(home.IsEmpty() ? "about:blank" : home.GetString());
}

void CHtmlView::Refresh()
{
    if (m_pBrowser)
        m_pBrowser->Reload();
}

void CHtmlView::Stop()
{
    if (m_pBrowser)
        m_pBrowser->Stop();
}

CString CHtmlView::GetLocationURL() const
{
    return m_pBrowser ? CString(m_pBrowser->GetCurrentURL().ToStdString(wxConvUTF8)) : CString();
}

// A page without a title is named by its URL.
CString CHtmlView::GetLocationName() const
{
    if (!m_pBrowser)
        return CString();
    wxString title = m_pBrowser->GetCurrentTitle();
    return title.empty() ? GetLocationURL() : CString(title.ToStdString(wxConvUTF8));
}

// Not the toolkit's busy flag: it stays set after a jump inside the page, which loads nothing.
BOOL CHtmlView::GetBusy() const
{
    return m_pBrowser && m_bLoading;
}

// Called after each finished load and also after a jump inside the page; OnDocumentComplete is
// called for finished loads only.
void CHtmlView::OnNavigateComplete2(LPCTSTR) {}

void CHtmlView::OnDocumentComplete(LPCTSTR) {}

void CHtmlView::OnTitleChange(LPCTSTR) {}

// Also catches navigations that do not start in Navigate2, such as a clicked link. One that names
// a target leaves the script setting as it was.
void CHtmlView::onNavigating(wxWebViewEvent& event)
{
    // Scripts follow the page that is coming: none for local files.
    if (event.GetTarget().empty())
        applyScriptRule(m_pBrowser, event.GetURL());
    event.Skip();
}

void CHtmlView::onLoaded(wxWebViewEvent& event)
{
    CString url(event.GetURL().ToStdString(wxConvUTF8));
    // Stored before the hooks run, so that a posted onUriChanged for the same address finds it
    // already reported and stays silent.
    m_strCompleted = url;
    OnNavigateComplete2(url);
    OnDocumentComplete(url);
    event.Skip();
}

void CHtmlView::onUriChanged()
{
    // This call was posted, so the browser may have been released or a load may have begun since
    // the signal.
    if (!m_pBrowser || m_bLoading)
        return;
    // Only a jump inside the page shown; any other address is reported when its load finishes.
    CString url = GetLocationURL();
    auto withoutAnchor = [](const CString& u) { return u.str().substr(0, u.str().find('#')); };
    if (url == m_strCompleted || withoutAnchor(url) != withoutAnchor(m_strCompleted))
        return;
    m_strCompleted = url;
    OnNavigateComplete2(url);
}

// Returns null when printing is not possible. Otherwise the caller owns the reference and has to
// see that it is released, through onPrintFinished or by itself.
void* CHtmlView::newPrintOperation()
{
    const WebKit& api = webKit();
    if (!m_pBrowser || !api.canPrint())
        return nullptr;
    void* operation = api.newOperation(m_pBrowser->GetNativeBackend());
    if (!operation)
        return nullptr;
    // "2" means landscape; any other value prints upright.
    int orientation = GetPrintOrientation() == "2" ? kLandscape : kPortrait;
    void* page = api.newPageSetup();
    api.setPageOrientation(page, orientation);
    applySetupPaper(api, api.setPagePaper, page);
    api.setPageSetup(operation, page);
    // The operation holds its own reference to the page set-up, so the one from its creation is
    // given back.
    api.unref(page);
    return operation;
}

void CHtmlView::OnFilePrint()
{
    const WebKit& api = webKit();
    void* operation = newPrintOperation();
    if (!operation)
        return;
    void* settings = api.newPrintSettings();
    // The orientation is set here as well as on the page set-up, so that the dialog's settings and
    // the page agree.
    api.setSettingsOrientation(settings, GetPrintOrientation() == "2" ? kLandscape : kPortrait);
    // The printer and paper of the print set-up come first in the print dialog.
    applySetupPaper(api, api.setSettingsPaper, settings);
    if (const CPrintSetup& setup = SessionPrintSetup(); !setup.printer.IsEmpty() && api.setPrinter)
        api.setPrinter(settings, setup.printer.str().c_str());
    api.setPrintSettings(operation, settings);
    api.unref(settings);
    auto* job = new PrintJob;
    // Connected before the dialog runs, because the dialog starts the printing itself. The ids are
    // needed to undo this after a cancel.
    unsigned long failed =
        api.connect(operation, "failed", reinterpret_cast<void (*)()>(&onPrintFailed), job, nullptr, 0);
    unsigned long finished =
        api.connect(operation, "finished", reinterpret_cast<void (*)()>(&onPrintFinished), job, nullptr, 0);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(m_pBrowser));
    if (api.runDialog(operation, top ? top->m_widget : nullptr) == kDialogCancelled)
    {
        // Nothing is printed, so nothing will finish.
        api.disconnect(operation, failed);
        // Both handlers go before the job is deleted, so that releasing the operation cannot call
        // one with a freed job.
        api.disconnect(operation, finished);
        delete job;
        api.unref(operation);
    }
}

// True means only that printing has started; the outcome reaches done later, from the finished
// signal. On false, done is not called.
bool CHtmlView::PrintToPdf(const CString& path, std::function<void(bool ok)> done)
{
    const WebKit& api = webKit();
    void* operation = newPrintOperation();
    if (!operation)
        return false;
    void* settings = api.newPrintSettings();
    api.setSettingsOrientation(settings, GetPrintOrientation() == "2" ? kLandscape : kPortrait);
    // GTK names its file printer in the user's language, which is German here.
    api.setPrintKey(settings, "printer", g_dgettext("gtk30", "Print to File"));
    api.setPrintKey(settings, "output-file-format", "pdf");
    // GTK expects a URI here, not a path. A "#" in the file name is encoded, so it does not cut
    // the name short.
    api.setPrintKey(settings, "output-uri", fileUrl(path.str(), "", false).c_str());
    api.setPrintSettings(operation, settings);
    api.unref(settings);
    auto* job = new PrintJob{std::move(done)};
    api.connect(operation, "failed", reinterpret_cast<void (*)()>(&onPrintFailed), job, nullptr, 0);
    api.connect(operation, "finished", reinterpret_cast<void (*)()>(&onPrintFinished), job, nullptr, 0);
    // Prints with the settings above and shows no dialog. There is no cancel to handle, so the
    // handler ids are not kept.
    api.print(operation);
    return true;
}
