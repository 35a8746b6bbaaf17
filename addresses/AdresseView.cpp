#include "addresses/AdresseView.h"

IMPLEMENT_DYNCREATE(CAdresseView, CView)
