#pragma once
// CImmobilienGaragenBezDlg: the words a property's proposal and object data use for its
// garages and parking spaces, singular and plural. An empty label is shown as its default; OK
// stores what the four fields show. The labels can also be given to a selection of properties.

#include "immoass/property/Immobilie.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include <array>

class CImmobilienGaragenBezDlg : public CDialog
{
  public:
    explicit CImmobilienGaragenBezDlg(CWnd* parent = nullptr);

    CImmobilie* m_pImmobilie = nullptr;
    std::array<CString, 4> m_strBez;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Only a click on "Abbrechen" cancels; Escape in a field does nothing.
    void OnCancel() override;
    void OnZuweisen();

    DECLARE_MESSAGE_MAP()

  private:
    // False when the property was not written (the user has been told); a property deleted
    // meanwhile counts as done.
    bool speichern();
    // The four fields from the property, an empty label as its default.
    void zeigen();
    std::array<CEditStandard, 4> m_edit;
};
