#pragma once
// CComboDatenstamm: the drop-down list of the bookkeeping data sets. It shows every
// registered data set, selects the one worked with last, and switches the program to the one
// the user chooses; the document of its view is titled after the data set.

#include "platform/afx/Controls.h"

#include <functional>

class CView;

class CComboDatenstamm : public CComboBox
{
  public:
    CComboDatenstamm() = default;

    // Lists the data sets and selects the one of Aktienverwaltung/letzter Datenstamm.
    void Fill();
    // Enabled exactly when the current user has the rights stored for this control.
    void UpdateRights();
    // The application's opening of the data set named in the profile (its database and tables).
    static void SetDatenstammOpener(std::function<void()> opener);

    // Whose document title shows the chosen data set; set by the owner.
    CView* m_pView = nullptr;

  protected:
    BOOL OnSelchange();
    void OnRButtonDblClk();
    void BindControlEvents() override;
    DECLARE_MESSAGE_MAP()

  private:
    void setViewTitle(const CString& name);
};
