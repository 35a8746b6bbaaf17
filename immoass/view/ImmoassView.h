#pragma once
// CImmoassView: the screen of the real-estate assistant. The user picks the buyer (an address,
// with at most one co-buyer, owned by the current user), picks the property and opens its
// data dialogs; the view computes nothing itself. It hands its record and its address to the
// dialogs, takes the edited record back and keeps its three lists current. The last buyer is
// kept per user ("IMMOASS Letzte Erwerber-ID"), the last object per machine (profile section
// "Immobilienassistent", "Letzte Objekt-ID").
//
// A link whose dialog is not part of the program yet stays disabled.

#include "controls/XFormView.h"
#include "controls/XLink.h"
#include "controls/XWnd.h"
#include "core/UserVal.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Immobilie.h"
#include "immoass/financingdialogs/FinanzierungUebernahme.h"
#include "immoass/view/ListeErwerber.h"
#include "immoass/view/ListeImmobilien.h"
#include "immoass/view/ListeImmobilienAngebot.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

#include <array>

class CDialog;

class CImmoassView : public CXFormView
{
    DECLARE_DYNCREATE(CImmoassView)

  public:
    static constexpr int kAnzahlLinks = 27;
    // The link ids in the order of the members.
    static const std::array<UINT, kAnzahlLinks> kLinkIDs;

    CImmoassView();
    ~CImmoassView() override;

    // Shows the address in the left block, loads its offers and tells the take-over state.
    void SetAdresse(int idAdr);
    // Whether the link's dialog is part of the program (a link without one stays disabled).
    static bool IsWired(UINT id);
    CXLink* GetLink(UINT id);

    // The standard pattern of a data dialog: its record gets a copy of the view's record, it
    // runs modally, and on OK the view takes the record back and selects its row again. With
    // takeBackUnlessZero the record is taken back on every result but 0.
    INT_PTR RunDataDialog(CDialog& dlg, CImmobilie& dialogRecord, bool takeBackUnlessZero = false);
    // Runs the dialog with the module's frame hidden; the frame is shown again in any case.
    INT_PTR RunWithFrameHidden(CDialog& dlg);

    std::array<CXLink, kAnzahlLinks> m_Links;
    CXWnd m_ctrlTitel;
    CClickField m_btnMonitor;
    CListeImmobilien m_ListeImmobilien;
    CListeImmobilienAngebot m_ListeAngebote;
    CListeErwerber m_ListeErwerber;
    CShowTelefonblock m_ctrlTelefonblock;
    CShowBemerkung m_ctrlBemerkung;
    CShowAdresse m_ctrlAdresse;
    CFinanzierungUebernahme m_Uebernahme;
    CAdresse m_Adresse;
    CEigenschaft m_Eigenschaft;
    CImmobilie m_Immobilie;
    CErwerber m_Erwerber;
    CUserVal m_UserVal;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnSuchen();
    void OnPost();
    void OnVorgaenge();
    void OnEigenschaften();
    void OnSteuerdaten();
    void OnAngebot();
    void OnErwerberLoeschen();
    void OnErwerberHinzufuegen();
    void OnObjektLoeschen();
    void OnZusammenfassen();
    void OnMonitor();
    void OnObjektHinzufuegen();
    void OnObjektdaten();
    void OnFinanzierung();
    void OnSparkonto();
    void OnSeparaterSparplan();
    void OnHinweise();
    void OnBilder();
    void OnNebenkosten();
    void OnKaufvertragsdaten();
    void OnNeueEinheiten();
    void OnReservierung();
    void OnExportieren();
    void OnImportieren();
    void OnExpose();
    void OnItemchangedErwerber(NMHDR* hdr, LRESULT* result);
    void OnItemchangedObjekte(NMHDR* hdr, LRESULT* result);
    LRESULT OnShowAdresse(WPARAM, LPARAM idAdr);

    DECLARE_MESSAGE_MAP()

  private:
    void enableLink(UINT id, bool on);
    // The buyer list reloaded with the buyer entry's row selected, its id stored.
    void showErwerber();
    // The address becomes the current one and the user's only buyer.
    void alleinigerErwerber(const CAdresse& adresse);
    // The object list reloaded with the record's row selected.
    void reloadObjekte(bool unselectFirst);
    void storeLetzteErwerberID();
    bool mayDeleteAdresse() const;

    bool m_bListenBereit = false;
};
