#include "fibu/FibuView.h"

IMPLEMENT_DYNCREATE(CFibuView, CView)
