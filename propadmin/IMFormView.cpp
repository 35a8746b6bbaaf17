#include "propadmin/IMFormView.h"

IMPLEMENT_DYNCREATE(CIMFormView, CView)
