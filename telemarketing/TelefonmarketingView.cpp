#include "telemarketing/TelefonmarketingView.h"

IMPLEMENT_DYNCREATE(CTelefonmarketingView, CView)
