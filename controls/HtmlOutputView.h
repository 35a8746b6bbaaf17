#pragma once
// The program's own browser: CHtmlDoc holds the address to show, CHtmlOutputView shows it
// and offers back, forward, home page and the jumps into the real-estate proposal's chapters.
// The template (resource 475) pairs them with the child frame of the shell.

#include "platform/afx/HtmlView.h"

class CHtmlDoc : public CDocument
{
    DECLARE_DYNCREATE(CHtmlDoc)

  public:
    CHtmlDoc() = default;

    BOOL OnNewDocument() override;
    virtual void Serialize(void*) {}

    // The URL or file path the view is to show; empty means none.
    CString m_strAddress;
};

class CHtmlOutputView : public CHtmlView
{
    DECLARE_DYNCREATE(CHtmlOutputView)

  public:
    CHtmlOutputView();

    CHtmlDoc* GetDocument() const { return static_cast<CHtmlDoc*>(m_pDocument); }
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnNavigateComplete2(LPCTSTR url) override;
    void OnTitleChange(LPCTSTR title) override;

    // The anchor a chapter command jumps to, or null for another command.
    static const char* AnchorOf(UINT command);
    const CString& GetOutputPath() const { return m_strOutputPath; }

  protected:
    CString GetHomePage() const override;
    CString GetPrintOrientation() const override;

    void OnGoBack();
    void OnGoForward();
    void OnGoHome();
    void GotoAnchor(UINT command);
    DECLARE_MESSAGE_MAP()

    // The real-estate assistant's HTML output file, as the user's setting named it when
    // this view was made.
    CString m_strOutputPath;
};
