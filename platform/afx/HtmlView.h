#pragma once
// CHtmlView: a view that hosts the browser (WebKitGTK through wxWebView). Local paths are
// turned into file URLs; pages from files run no scripts, since reports carry data texts of
// users and peers. Printing goes through WebKit's own print operation.

#include "platform/afx/View.h"

#include <functional>

class wxWebView;
class wxWebViewEvent;
class wxWindowDestroyEvent;

class CHtmlView : public CView
{
    DECLARE_DYNAMIC(CHtmlView)

  public:
    CHtmlView();
    ~CHtmlView() override;

    // A URL, a local path or a bare "#anchor" (into the page shown now).
    void Navigate(LPCTSTR url, DWORD flags = 0, LPCTSTR targetFrame = nullptr, LPCTSTR headers = nullptr,
                  void* postData = nullptr, DWORD postLength = 0);
    void Navigate2(LPCTSTR url, DWORD flags = 0, LPCTSTR targetFrame = nullptr, LPCTSTR headers = nullptr,
                   void* postData = nullptr, DWORD postLength = 0);
    void GoBack();
    void GoForward();
    // The page the settings name, else about:blank.
    void GoHome();
    void Refresh();
    void Stop();
    CString GetLocationURL() const;
    // The loaded page's title, or its address when it has none.
    CString GetLocationName() const;
    BOOL GetBusy() const;

    // The browser finished a navigation (a load or a jump inside the page).
    virtual void OnNavigateComplete2(LPCTSTR url);
    virtual void OnDocumentComplete(LPCTSTR url);
    // The page's title arrived or changed; it may come after the load is reported complete.
    virtual void OnTitleChange(LPCTSTR title);
    void OnDraw(CDC*) override {}

    // Prints the loaded page: with the print dialog, or straight into a PDF file. The page
    // setup's orientation applies to both. done hears whether the PDF was written.
    void OnFilePrint();
    bool PrintToPdf(const CString& path, std::function<void(bool ok)> done);

    wxWebView* GetBrowser() const { return m_pBrowser; }
    // A local path, URL or anchor as the browser loads it.
    static CString ToUrl(const CString& address, const CString& current);

  protected:
    // The page GoHome shows; empty means about:blank.
    virtual CString GetHomePage() const { return CString(); }
    // The page setup's orientation: "2" is landscape, anything else portrait.
    virtual CString GetPrintOrientation() const { return CString(); }

    wxWindow* createViewWindow(wxWindow* parent) override;
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

  private:
    void onNavigating(wxWebViewEvent& event);
    void onLoaded(wxWebViewEvent& event);
    void onTitleChanged(wxWebViewEvent& event);
    void onBrowserDestroy(wxWindowDestroyEvent& event);
    // Cuts every tie from the browser to this view: the view can go before the browser does.
    void releaseBrowser();
    void onUriChanged();
    void* newPrintOperation();

    wxWebView* m_pBrowser = nullptr;
    unsigned long m_uriHandler = 0;
    unsigned long m_loadHandler = 0;
    bool m_bLoading = false;
    CString m_strCompleted; // the last URL reported as complete
    friend struct HtmlViewSignals;
};
