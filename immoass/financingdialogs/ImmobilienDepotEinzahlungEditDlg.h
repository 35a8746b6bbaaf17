#pragma once
// CImmobilienDepotEinzahlungEditDlg: the savings account's deposits by year, monthly ones on
// the left and one-off ones on the right. A side's row is written whenever one of its fields is
// left or its year is stepped; OK keeps every write, Cancel takes them all back, deletions too.

#include "immoass/lists/ListeDepotEinzahlungen.h"
#include "immoass/property/DepotEinzahlung.h"
#include "immoass/property/Immobilie.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

class CImmobilienDepotEinzahlungEditDlg : public CDialog
{
  public:
    explicit CImmobilienDepotEinzahlungEditDlg(CWnd* parent = nullptr);

    CImmobilie m_Immobilie;

    // One side of the dialog: its kind, its controls and the row it edits.
    struct Seite
    {
        Seite(int a, int jahr, int sp, int betrag, int li, int loe)
            : art(a), idJahr(jahr), idSpin(sp), idBetrag(betrag), idListe(li), idLoeschen(loe)
        {
        }
        int art;
        int idJahr, idSpin, idBetrag, idListe, idLoeschen;
        CDepotEinzahlung zeile;
        CListeDepotEinzahlungen liste;
        CEditStandard editJahr;
        CEditMoney editBetrag;
        CSpinButtonCtrl spin;
    };
    Seite m_Monatlich{CDepotEinzahlung::kMonatlich, 1358, 1673, 1078, 1458, 1216};
    Seite m_Einmalig{CDepotEinzahlung::kEinmalig, 1357, 1671, 1077, 1443, 1213};

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusMonatlich();
    void OnKillfocusEinmalig();
    void OnSpinMonatlich(NMHDR* hdr, LRESULT* result);
    void OnSpinEinmalig(NMHDR* hdr, LRESULT* result);
    void OnItemchangedMonatlich(NMHDR* hdr, LRESULT* result);
    void OnItemchangedEinmalig(NMHDR* hdr, LRESULT* result);
    void OnHinzufuegenMonatlich();
    void OnHinzufuegenEinmalig();
    void OnLoeschenMonatlich();
    void OnLoeschenEinmalig();

    DECLARE_MESSAGE_MAP()

  private:
    void anzeigen();
    void zeigen(Seite& s);
    void speichern(Seite& s);
    void verlassen(Seite& s);
    Seite* seiteMitFeld(CWnd* fokus);
    void jahrSchritt(Seite& s);
    void auswahl(Seite& s, NMHDR* hdr);
    void hinzufuegen(Seite& s);
    void loeschen(Seite& s);

    int m_nKaufjahr = 0;
};
