/*
 * Stretches the frame across the main window before its creation.
 */
#include "telemarketing/TelefonmarketingFrame.h"

IMPLEMENT_DYNCREATE(CTelefonmarketingFrame, CModuleFrame)

BOOL CTelefonmarketingFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    SpanMainWindow(cs);
    return CModuleFrame::PreCreateWindow(cs);
}
