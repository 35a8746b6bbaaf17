/*
 * Fits the frame to the main window before its window exists.
 */
#include "propadmin/IMFrame.h"

IMPLEMENT_DYNCREATE(CIMFrame, CModuleFrame)

BOOL CIMFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    SpanMainWindow(cs);
    return CModuleFrame::PreCreateWindow(cs);
}
