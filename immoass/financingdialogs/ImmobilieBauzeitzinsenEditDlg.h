#pragma once
// CImmobilieBauzeitzinsenEditDlg: how the interest paid during construction is reckoned, edited
// on the dialog's own copy of the property. Leaving a share stores the form and shows the sum;
// OK stores what was changed and keeps it; Abbrechen takes back every store of the dialog. The
// caller copies the record back on IDOK only (see RunBauzeitzinsenDlg).

#include "immoass/financingdialogs/EditSet.h"
#include "immoass/financingdialogs/FinancingFields.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include <map>

class CImmobilieBauzeitzinsenEditDlg : public CDialog
{
  public:
    explicit CImmobilieBauzeitzinsenEditDlg(CWnd* parent = nullptr);

    CImmobilie m_Immobilie;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnArt(UINT id);
    void OnUmbenennen();
    void OnAnteilVerlassen(UINT id);
    void OnAuswahl();

    DECLARE_MESSAGE_MAP()

  private:
    void anzeigen();
    void speichern();
    void summeAnzeigen();
    void freigeben();
    void umbenennen();

    CMoney betrag(int id);
    void betrag(int id, CMoney wert);

    // Amounts and percentages by id; the seven due dates are date edits.
    std::map<int, CEditMoney> m_Betraege;
    financing::EditSet m_Daten;
    int m_nArt = 0;
    int m_nFinanzieren = 0;
    int m_nAbKauf = 0;
};

// The caller's side: runs the dialog on a copy of the record and takes the copy back on IDOK.
INT_PTR RunBauzeitzinsenDlg(CWnd* parent, CImmobilie& immobilie);
