#pragma once
// CImmobilienMietenEditDlg: one rent year of a property: the monthly let rent of the flat (as an
// amount or per m² of let area), per let garage and parking space, its index and guarantee, the
// same for the self-used part, and the property's rent note. Every field is stored when it is
// left; OK keeps it all, Cancel takes every write of the dialog back, a new row included.

#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include <map>

class CImmobilienMietenEditDlg : public CDialog
{
  public:
    explicit CImmobilienMietenEditDlg(CWnd* parent = nullptr);

    CMietJahr m_MietJahr;
    CImmobilie m_Immobilie;
    int m_nJahr = 0;
    CString& Feld(int id) { return m_Felder[id]; }

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusSpeichern();
    void OnKillfocusQm();
    void OnKillfocusGaragen();
    void OnKillfocusStellplaetze();
    void OnKillfocusQmSE();
    void OnKillfocusGaragenSE();
    void OnKillfocusStellplaetzeSE();
    void OnChangeMiettext();
    void OnDeltaposJahr(NMHDR* hdr, LRESULT* result);
    void OnDeltaposGarantie(NMHDR* hdr, LRESULT* result);
    void OnGaragenmietenZuweisen();
    void OnMiettextZuweisen();

    DECLARE_MESSAGE_MAP()

  private:
    // The texts of the fields into the row and the property, both saved (undo recorded).
    void speichern(bool felderLesen = true);
    void anzeigen();
    // A per-unit amount from a monthly total entered in field id, when the divisor is not 0.
    void ausGesamt(int id, CMoney& einzeln, double teiler);
    void markChanged();
    int bezugsjahr() const { return m_Immobilie.Bezug.year; }

    std::map<int, CString> m_Felder;
    std::map<int, CEditMoney> m_Betraege;
    CEditStandard m_editJahr;
    CEditStandard m_editGarantie;
    CSpinButtonCtrl m_spinJahr;
    CSpinButtonCtrl m_spinGarantie;
    CXEdit m_editMiettext;
    CXLink m_linkGaragenmieten;
    CXLink m_linkMiettext;
};
