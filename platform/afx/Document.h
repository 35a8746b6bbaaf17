#pragma once
// Documents and their templates. A template makes a document with its frame and view by
// class; the document manager holds the program's templates and closes all documents when
// the program ends.

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Menu.h"

#include <memory>
#include <vector>

class CView;
class CFrameWnd;
class CDocTemplate;
class CDocument;

using POSITION = struct POSITION__*;

// What a template hands to the frame it creates, so the frame can make its view.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

  public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR path, BOOL addToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    void AddView(CView* view);
    void RemoveView(CView* view);
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual void DeleteContents() {}
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR path);
    virtual BOOL OnSaveDocument(LPCTSTR path);
    // Closes every frame of the document's views, then the document itself.
    virtual void OnCloseDocument();
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd*) {}
    virtual void OnChangedViewList();

    BOOL OnCmdMsg(UINT id, int code, void* extra) override;

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

  protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_viewList;
};

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)

  public:
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                 CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& pos) const = 0;
    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);

    // A new untitled document (path null) or one read from a file; null on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    virtual void SetDefaultTitle(CDocument* doc) = 0;
    virtual BOOL SaveAllModified();
    // Closes every document of this template (each closes its frames).
    virtual void CloseAllDocuments(BOOL endSession);
    // Whether the file is one of this template's (by the filter extension of its strings).
    virtual BOOL MatchesFile(LPCTSTR path) const;

    BOOL GetDocString(CString& text, DocStringIndex index) const;
    UINT GetResourceId() const { return m_nIDResource; }
    // The menu the main frame shows while a document of this template is active; null
    // when the template's resource has no menu.
    CMenu* GetSharedMenu() { return m_menuShared.GetSafeHmenu() ? &m_menuShared : nullptr; }

    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;

  protected:
    UINT m_nIDResource;
    CString m_strDocStrings;
    CMenu m_menuShared;
};

class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)

  public:
    CMultiDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                      CRuntimeClass* viewClass);

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& pos) const override;
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* doc) override;

  protected:
    std::vector<CDocument*> m_docList;
    UINT m_nUntitledCount = 0;
};

// The program's templates. It owns them and deletes them when it goes.
class CDocManager
{
  public:
    CDocManager() = default;
    ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // The one manager of the program.
    static CDocManager& Get();

    void AddDocTemplate(CDocTemplate* t);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount() const;
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);
    // Opens a file with the first template that claims it; null when none does.
    CDocument* OpenDocumentFile(LPCTSTR path);
    // Closes every document and deletes every template (the program's end, and tests).
    void RemoveAll();

  private:
    std::vector<CDocTemplate*> m_templates;
};

namespace kvafx
{
inline POSITION MakePosition(size_t index)
{
    return reinterpret_cast<POSITION>(index + 1);
}
inline size_t PositionIndex(POSITION pos)
{
    return reinterpret_cast<size_t>(pos) - 1;
}
} // namespace kvafx
