#pragma once
// CComboDatenstamm: the drop-down list of the bookkeeping data sets. It shows every
// registered data set, selects the one worked with last, and switches the program to the one
// the user chooses; the document of its view is titled after the data set.

#include "family/kvdata/windows/RightsComboBox.h"

#include <functional>

class CView;

class CComboDatenstamm : public CRightsComboBox
{
  public:
    CComboDatenstamm() = default;

    // Lists the data sets and selects the one of Aktienverwaltung/letzter Datenstamm.
    void Fill();
    // The application's opening of the data set named in the profile (its database and tables).
    static void SetDatenstammOpener(std::function<void()> opener);
    // Opens the data set named in the profile through the installed opener.
    static void OpenDatenstamm();

    // Whose document title shows the chosen data set; set by the owner.
    CView* m_pView = nullptr;

  protected:
    BOOL OnSelchange();
    DECLARE_MESSAGE_MAP()

  private:
    void setViewTitle(const CString& name);
};
