#pragma once
// CImmobilienAngebotDlg: the buyer's saved offers. Leaving the name edit saves the current
// calculation of the property as an offer (a new one, or the one selected in the list, which
// is overwritten); offers are deleted through the list; "Übernehmen" or a double click hands
// the chosen offer back to the view (result IDC_ANG_LADEN), which loads it.
//
// Cancel removes the offers this run saved new, with all their copies, and puts an offer it
// overwrote back as it was: before the first overwrite its copies are kept aside under a
// placeholder offer, which OK or "Übernehmen" drop.

#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/view/ListeImmobilienAngebot.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include <map>
#include <set>

// Takes over the list row (wParam: its offer's ID) once the name edit's leave has run.
constexpr UINT WM_ANG_AUSWAHL = WM_USER + 1;

class CImmobilienAngebotDlg : public CDialog
{
  public:
    explicit CImmobilienAngebotDlg(CWnd* parent = nullptr);

    // Set by the caller before the modal run.
    CImmobilie* m_pImmobilie = nullptr;
    unsigned m_nIDAdr = 0;
    // The offer being saved, or the one chosen.
    CImmobilienAngebot m_ImmobilienAngebot;

    CListeImmobilienAngebot m_Liste;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    void OnKillfocusName();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);
    void OnUebernehmen();
    void OnLoeschen();
    LRESULT OnAuswahl(WPARAM id, LPARAM);

    CEditStandard m_editName;
    CString m_strName;
    CKvButton m_btnUebernehmen;
    CKvButton m_btnLoeschen;

    DECLARE_MESSAGE_MAP()

  private:
    void freigeben();
    bool nameHatFokus() const;
    // Takes the offer of the shown row into the member offer and the name edit.
    void zeigen(int item);
    // Keeps the offer aside before its first overwrite in this run; false (told) when that failed.
    bool sichern(unsigned id);
    // The overwritten offers stay as they are now: what was kept aside goes.
    void sicherungenVerwerfen();
    struct Sicherung
    {
        CImmobilienAngebot alt;
        unsigned platzhalter = 0;
    };
    // Offers this run inserted, and existing ones it overwrote (by ID).
    std::set<unsigned> m_Neu;
    // Set while the dialog itself selects a row: that selection is taken at once.
    bool m_bSofort = false;
    std::map<unsigned, Sicherung> m_Ueberschrieben;
};
