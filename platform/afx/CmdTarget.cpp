/*
 * Finds classes and command handlers by walking static tables: class records linked through
 * base-class functions, and message maps linked through base-map functions. OnCmdMsg passes a
 * command to dispatchCommand, which searches from the object's own class towards its bases.
 * RouteUpdate sends up to two requests down the same path, first for an enabling handler and then
 * for the mere existence of a command handler.
 */
#include "platform/afx/CmdTarget.h"

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
        if (c == base)
            return true;
    return false;
}

CRuntimeClass* CObject::GetThisClass()
{
    static CRuntimeClass rc = {"CObject", nullptr, nullptr};
    return &rc;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

KV_IMPLEMENT_RUNTIMECLASS(CCmdTarget, CObject, nullptr)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, false, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra)
{
    return dispatchCommand(id, code, extra);
}

BOOL CCmdTarget::dispatchCommand(UINT id, int code, void* extra)
{
    // A query searches for the entry a real command would use, but returns before its handler
    // runs.
    int wanted = code == CN_COMMAND_QUERY ? CN_COMMAND : code;
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage; ++e)
        {
            // An entry covers the ids from nID to nLastID, both included.
            if (e->nMessage != WM_COMMAND || e->reflect || e->nCode != wanted || id < e->nID ||
                id > e->nLastID)
                continue;
            if (code == CN_COMMAND_QUERY)
                return TRUE;
            if (code == CN_UPDATE_COMMAND_UI)
            {
                auto* ui = static_cast<CCmdUI*>(extra);
                ui->m_bContinueRouting = false;
                e->pfn(this, MAKEWPARAM(int(id), 0), reinterpret_cast<LPARAM>(ui));
                // A handler that asked to continue ends the search here without trying the base
                // maps; FALSE lets the caller route the request further.
                if (ui->m_bContinueRouting)
                    return FALSE;
                ui->m_bHandled = true;
                return TRUE;
            }
            e->pfn(this, MAKEWPARAM(int(id), code), reinterpret_cast<LPARAM>(extra));
            return TRUE;
        }
    return FALSE;
}

namespace kvafx
{
namespace
{
CCmdTarget*& applicationTarget()
{
    static CCmdTarget* app = nullptr;
    return app;
}
} // namespace

void SetApplicationTarget(CCmdTarget* app)
{
    applicationTarget() = app;
}

CCmdTarget* ApplicationTarget()
{
    return applicationTarget();
}

void RouteUpdate(CCmdTarget& first, CCmdUI& cmdUI)
{
    if (first.OnCmdMsg(cmdUI.m_nID, CN_UPDATE_COMMAND_UI, &cmdUI))
        return;
    // Without an enabling handler a command is available exactly when someone handles it.
    if (!cmdUI.m_bEnableChanged)
        cmdUI.Enable(first.OnCmdMsg(cmdUI.m_nID, CN_COMMAND_QUERY, nullptr));
}
} // namespace kvafx
