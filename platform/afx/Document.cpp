/*
 * Implements the document side of the document/view scheme: documents that track their views,
 * templates that build a document with its frame, and a manager that owns the templates. Opening
 * runs from the manager to the first matching template, which creates the document, then the
 * frame, then loads the data and starts the views. Closing runs the other way: destroying frames
 * empties the view list, and an empty list ends the document, whose destructor takes it off its
 * template's list. Lists are walked with a POSITION holding index + 1, so null can mean the end.
 */
#include "platform/afx/Document.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/View.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

// Documents

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // A document deleted with views still open leaves them without a document, not dangling.
    for (CView* v : m_viewList)
        v->m_pDocument = nullptr;
    // A template that lists its documents drops this one here, so deleting a document directly
    // also keeps that list free of dead pointers.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR title)
{
    m_strTitle = title ? title : "";
    for (CView* v : m_viewList)
        if (CFrameWnd* f = v->GetParentFrame())
            f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR path, BOOL)
{
    m_strPathName = path ? path : "";
    CString title = m_strPathName;
    // ReverseFind gives -1 when the character is absent, so the larger result is the last
    // separator of either kind. For "a/b\c.txt" that is max(1, 3) = 3 and the title is "c.txt";
    // with no separator, -1 + 1 = 0 keeps the whole string.
    int slash = std::max(title.ReverseFind('/'), title.ReverseFind('\\'));
    SetTitle(title.Mid(slash + 1));
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? nullptr : kvafx::MakePosition(0);
}

CView* CDocument::GetNextView(POSITION& pos) const
{
    // Pass a non-null position, as PositionIndex subtracts 1 from it. With two views, position 1
    // yields view 0 and moves pos to 2; that yields view 1 and sets pos to null, which ends the
    // caller's loop.
    size_t i = kvafx::PositionIndex(pos);
    CView* v = i < m_viewList.size() ? m_viewList[i] : nullptr;
    pos = i + 1 < m_viewList.size() ? kvafx::MakePosition(i + 1) : nullptr;
    return v;
}

void CDocument::AddView(CView* view)
{
    m_viewList.push_back(view);
    // The back pointer is set before the notification, so an override of OnChangedViewList sees
    // the view fully attached.
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
    // This call can delete the document when the last view went and m_bAutoDelete is set, so no
    // member may be touched after it. A caller that still needs the document must clear the flag
    // first.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // The last view gone: the document goes too.
    if (m_viewList.empty() && m_bAutoDelete)
    {
        OnCloseDocument();
        return;
    }
    for (CView* v : m_viewList)
        if (CFrameWnd* f = v->GetParentFrame())
            f->OnUpdateFrameTitle(TRUE);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Iterates over a copy because OnUpdate may add or remove views, which would invalidate
    // iterators into m_viewList.
    std::vector<CView*> views = m_viewList;
    for (CView* v : views)
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    // The virtual DeleteContents runs before the flag is cleared, so a modification it flags while
    // emptying the data does not leave the new document marked as changed.
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The base version reads nothing: it empties the document and clears the modified flag. Loading
// the path is up to an override.
BOOL CDocument::OnOpenDocument(LPCTSTR)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The views go with their frames; the document must outlive that.
    BOOL autoDelete = m_bAutoDelete;
    // Without this, removing the last view inside the loop would re-enter OnCloseDocument through
    // OnChangedViewList and delete the object while this call is still running.
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty())
    {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (!frame)
        {
            // A view without a frame has no window to destroy here, so it is only detached. Each
            // pass must take the front view off the list, or the loop would not end.
            RemoveView(view);
            continue;
        }
        PreCloseFrame(frame);
        frame->DestroyWindow();
        // A frame that did not take its view along leaves the view detached from us.
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    // Contents are freed only after the views are detached, so no attached view can still draw
    // from them. With m_bAutoDelete FALSE the emptied object survives and its owner must delete
    // it.
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // Only the last frame of a document asks to save it.
    for (CView* v : m_viewList)
        if (v->GetParentFrame() != frame)
            return TRUE;
    // Reached when every view sits in this frame, or there are no views. A FALSE from an override
    // of SaveModified refuses the close.
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra)
{
    // The document's own handlers come first; the template sees only commands the document did not
    // take.
    if (CCmdTarget::OnCmdMsg(id, code, extra))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra);
}

// Templates

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass), m_nIDResource(resourceId)
{
    AfxLoadString(resourceId, m_strDocStrings);
    m_menuShared.LoadMenu(resourceId);
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::AddDocument(CDocument* doc)
{
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    // Clears the link only if it points here, so a document since moved to another template keeps
    // its new one.
    if (doc->m_pDocTemplate == this)
        doc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    // Skips index newlines to reach the wanted field. For "\nSheet\nNew" and docName (1), start
    // becomes 1, the next newline is at 6, and the text is Mid(1, 5) = "Sheet". Too few fields or
    // an empty one returns FALSE.
    for (int i = 0; i < int(index); ++i)
    {
        int nl = m_strDocStrings.Find('\n', start);
        if (nl < 0)
            return FALSE;
        start = nl + 1;
    }
    int end = m_strDocStrings.Find('\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !text.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    // The document is registered before it has a frame, so a caller that gives up must delete it;
    // the destructor then unregisters it.
    if (doc)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* frame = m_pFrameClass ? dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject()) : nullptr;
    if (!frame)
        return nullptr;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    {
        // A frame that failed before its window existed is still ours to delete.
        if (!frame->GetWx())
            delete frame;
        return nullptr;
    }
    // The child frame borrows a pointer to a menu that lives inside the template, so the template
    // must outlive its frames. RemoveAll keeps that order by closing documents before deleting
    // templates.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        child->m_pSharedMenu = GetSharedMenu();
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (CDocument* doc = GetNextDoc(pos); doc && !doc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing a document removes it from the list; take the first one each time.
    for (POSITION pos = GetFirstDocPosition(); pos; pos = GetFirstDocPosition())
    {
        CDocument* doc = GetNextDoc(pos);
        doc->OnCloseDocument();
        // The document may already be deleted, so doc is only compared by address with the new
        // head of the list. Dropping one that stayed lets the outer loop advance instead of
        // meeting it forever.
        POSITION again = GetFirstDocPosition();
        if (again && GetNextDoc(again) == doc)
            RemoveDocument(doc); // a document that would not go
    }
}

BOOL CDocTemplate::MatchesFile(LPCTSTR path) const
{
    CString ext;
    if (!GetDocString(ext, filterExt) || !path)
        return FALSE;
    CString p = path;
    p.MakeLower();
    ext.MakeLower();
    // Tries each suffix of a semicolon-separated list, ignoring case. With ".txt; .dat" the path
    // "A.DAT" fails on ".txt", then matches the trimmed ".dat". Empty entries are skipped, since
    // an empty suffix would match every path.
    for (int start = 0; start <= ext.GetLength();)
    {
        int semi = ext.Find(';', start);
        CString one = semi < 0 ? ext.Mid(start) : ext.Mid(start, semi - start);
        one.Trim();
        if (!one.IsEmpty() && p.GetLength() >= one.GetLength() && p.Right(one.GetLength()) == one)
            return TRUE;
        if (semi < 0)
            break;
        start = semi + 1;
    }
    return FALSE;
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                     CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.empty() ? nullptr : kvafx::MakePosition(0);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& pos) const
{
    size_t i = kvafx::PositionIndex(pos);
    CDocument* d = i < m_docList.size() ? m_docList[i] : nullptr;
    pos = i + 1 < m_docList.size() ? kvafx::MakePosition(i + 1) : nullptr;
    return d;
}

void CMultiDocTemplate::AddDocument(CDocument* doc)
{
    CDocTemplate::AddDocument(doc);
    m_docList.push_back(doc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* doc)
{
    CDocTemplate::RemoveDocument(doc);
    // Erasing a document that is not listed changes nothing, so a second removal, such as from the
    // destructor after CloseAllDocuments dropped it, does no harm.
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), doc), m_docList.end());
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Unbenannt";
    CString title;
    // The counter rises before use and is not reset here, so titles run name1, name2 and a closed
    // document's number is not reused.
    title.Format("%s%u", name.GetString(), ++m_nUntitledCount);
    doc->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    // The document must not go while its first frame is made and fails.
    BOOL autoDelete = doc->m_bAutoDelete;
    // If the failing frame took its view down with the flag set, the document would delete itself
    // and the delete below would be a second one.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame)
    {
        delete doc;
        return nullptr;
    }
    if (!path)
    {
        // The title is set before OnNewDocument, so an override can read or replace it. A path is
        // stored only after a successful load, and also sets the title.
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument())
        {
            frame->DestroyWindow();
            return nullptr;
        }
    }
    else
    {
        if (!doc->OnOpenDocument(path))
        {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(path);
    }
    // The views get their first update last, once the document holds its data.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// The document manager

CDocManager::~CDocManager()
{
    RemoveAll();
}

CDocManager& CDocManager::Get()
{
    // Built on the first call and destroyed at program exit, where the destructor closes whatever
    // is still open.
    static CDocManager manager;
    return manager;
}

void CDocManager::AddDocTemplate(CDocTemplate* t)
{
    // Null and repeated templates are ignored; a template listed twice would be deleted twice in
    // RemoveAll.
    if (t && std::find(m_templates.begin(), m_templates.end(), t) == m_templates.end())
        m_templates.push_back(t);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templates.empty() ? nullptr : kvafx::MakePosition(0);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    size_t i = kvafx::PositionIndex(pos);
    CDocTemplate* t = i < m_templates.size() ? m_templates[i] : nullptr;
    pos = i + 1 < m_templates.size() ? kvafx::MakePosition(i + 1) : nullptr;
    return t;
}

int CDocManager::GetOpenDocumentCount() const
{
    int n = 0;
    for (CDocTemplate* t : m_templates)
        for (POSITION pos = t->GetFirstDocPosition(); pos; t->GetNextDoc(pos))
            ++n;
    return n;
}

BOOL CDocManager::SaveAllModified()
{
    for (CDocTemplate* t : m_templates)
        if (!t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL endSession)
{
    for (CDocTemplate* t : m_templates)
        t->CloseAllDocuments(endSession);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR path)
{
    // Registration order decides when several templates match. If the chosen one fails to open the
    // file, null is returned and no later template is tried.
    for (CDocTemplate* t : m_templates)
        if (t->MatchesFile(path))
            return t->OpenDocumentFile(path);
    return nullptr;
}

void CDocManager::RemoveAll()
{
    CloseAllDocuments(TRUE);
    std::vector<CDocTemplate*> templates;
    // The member list is emptied before the deletes, so code run by a template's destructor finds
    // no half-deleted templates in the manager. A repeated RemoveAll then has nothing to do.
    templates.swap(m_templates);
    for (CDocTemplate* t : templates)
        delete t;
}
