#include "immoass/view/ImmoassView.h"

IMPLEMENT_DYNCREATE(CImmoassView, CView)
