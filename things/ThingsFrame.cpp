/*
 * Lets SpanMainWindow set the creation data before the base class uses it.
 */
#include "things/ThingsFrame.h"

IMPLEMENT_DYNCREATE(CThingsFrame, CModuleFrame)

BOOL CThingsFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    SpanMainWindow(cs);
    return CModuleFrame::PreCreateWindow(cs);
}
