/*
 * Shows the busy cursor while an object lives; nested objects rely on wxWidgets' own counting.
 */
#include "platform/afx/WaitCursor.h"

#include <wx/app.h>
#include <wx/thread.h>
#include <wx/utils.h>

CWaitCursor::CWaitCursor()
{
    if (wxTheApp && wxIsMainThread())
    {
        wxBeginBusyCursor();
        m_bShown = true;
    }
}

CWaitCursor::~CWaitCursor()
{
    if (m_bShown && wxIsBusy())
        wxEndBusyCursor();
}
