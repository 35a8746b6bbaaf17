#pragma once
// Objects that know their class at run time and receive commands. Documents, views, frames
// and the application are command targets: a menu command or an accelerator walks from the
// active view to its document, the frame and the application until one of them handles it,
// and the same walk asks whether the command is enabled (ON_UPDATE_COMMAND_UI).

#include "platform/afx/MessageMap.h"
#include "platform/afxbase/String.h"

class CObject;

// The class of an object, for templates that create documents, frames and views by class.
struct CRuntimeClass
{
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())

#define DECLARE_DYNAMIC(theClass)                                                                            \
  public:                                                                                                    \
    static CRuntimeClass* GetThisClass();                                                                    \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(theClass)                                                                          \
    DECLARE_DYNAMIC(theClass)                                                                                \
    static CObject* CreateObject();

#define KV_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, creator)                                              \
    CRuntimeClass* theClass::GetThisClass()                                                                  \
    {                                                                                                        \
        static CRuntimeClass rc = {#theClass, creator, &baseClass::GetThisClass};                            \
        return &rc;                                                                                          \
    }                                                                                                        \
    CRuntimeClass* theClass::GetRuntimeClass() const                                                         \
    {                                                                                                        \
        return GetThisClass();                                                                               \
    }

#define IMPLEMENT_DYNAMIC(theClass, baseClass) KV_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, nullptr)

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                                             \
    CObject* theClass::CreateObject()                                                                        \
    {                                                                                                        \
        return new theClass;                                                                                 \
    }                                                                                                        \
    KV_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, &theClass::CreateObject)

class CObject
{
  public:
    CObject() = default;
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* rc) const { return GetRuntimeClass()->IsDerivedFrom(rc); }
};

// What a command's enabling handler sets: enabled, checked, text. Menus, tool bars and the
// check before a command runs each fill one in their own way.
class CCmdUI
{
  public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE)
    {
        m_bEnabled = on != 0;
        m_bEnableChanged = true;
    }
    virtual void SetCheck(int check = 1) { m_nCheck = check; }
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetText(LPCTSTR text) { m_strText = text ? text : ""; }

    UINT m_nID = 0;
    bool m_bEnabled = true;
    bool m_bEnableChanged = false;
    int m_nCheck = -1; // -1: not touched
    CString m_strText;
    bool m_bContinueRouting = false;
    // Set by the router once a handler was found (command or update handler).
    bool m_bHandled = false;
    void ContinueRouting() { m_bContinueRouting = true; }
};

class CCmdTarget : public CObject
{
  public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    // Looks the command up in this object's handler table. code 0 runs the command handler;
    // CN_UPDATE_COMMAND_UI runs the enabling handler with extra as the CCmdUI. Returns TRUE
    // when a handler took it; for the update code also when only a command handler exists.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

  protected:
    BOOL dispatchCommand(UINT id, int code, void* extra);
};

namespace kvafx
{
// The application object takes commands last; it registers itself here.
void SetApplicationTarget(CCmdTarget* app);
CCmdTarget* ApplicationTarget();

// Routes an update request through a chain and fills cmdUI: enabled when an update handler
// enabled it, or when there is no update handler but a command handler.
void RouteUpdate(CCmdTarget& first, CCmdUI& cmdUI);
} // namespace kvafx
