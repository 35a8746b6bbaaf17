#pragma once
// CImmobilienKopierenDlg: further units of a building project as copies of the current one.
// The units are created at once, numbered in the pattern of the source's name; then area and
// price are typed unit by unit, which scales the price parts, the building-period interest and
// the ground rent from the source and copies its rents and income-related costs. OK keeps
// everything, Cancel takes back every row the dialog wrote or deleted.

#include "immoass/lists/ListeImmobilienKopieren.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Werbungskosten.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienKopierenDlg : public CDialog
{
  public:
    explicit CImmobilienKopierenDlg(CWnd* parent = nullptr);

    CImmobilie m_Immobilie;
    CImmobilie m_Quelle;
    CMietJahr m_MietJahr;
    CWerbungskosten m_Werbungskosten;
    CListeImmobilienKopieren m_Liste;
    unsigned m_nErsteID = 0;
    unsigned m_nLetzteID = 0;
    int m_nAnzahl = 1;
    unsigned m_nStart = 1;
    int m_nWerbungskosten = 3;

    // The area and price typed for the unit in the working record.
    void EinheitSchritt();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnAnlegen();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnKillfocusFlaeche();
    void OnKillfocusPreis();
    void OnSetfocusPreis();

    DECLARE_MESSAGE_MAP()

  private:
    bool neueEinheit() const;
    void felderFreigeben(bool an);
    void ladeListe();
    // Area and price of the chosen unit into their fields.
    void zeigeEinheit();

    CEditStandard m_editAnzahl, m_editStart;
    CEditMoney m_editFlaeche, m_editPreis;
    CSpinButtonCtrl m_spinAnzahl, m_spinStart;
    CString m_strFlaeche, m_strPreis;
    bool m_bLaedt = false;
    bool m_bEnde = false;
    bool m_bImPreis = false;
};
