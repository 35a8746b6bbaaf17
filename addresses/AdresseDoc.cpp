/*
 * Makes the address document class creatable at run time by the framework.
 */
#include "addresses/AdresseDoc.h"

IMPLEMENT_DYNCREATE(CAdresseDoc, CDocument)
