#pragma once
// CIMGarageEditDlg: the garages and parking spaces of one unit, each with its special-use right
// (kept in the garage's land-register row) and its rents. A modeless pane the unit list creates
// once; every stored change shows at once in the unit editor's garage figures.

#include "controls/XButton.h"
#include "controls/XComboBox.h"
#include "controls/XEdit.h"
#include "controls/XLink.h"
#include "lists/MyList.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMMiete.h"
#include "shell/BkDialog.h"

class CIMListDlg;

class CIMGarageEditDlg : public CBkDialog
{
  public:
    explicit CIMGarageEditDlg(CWnd* parent);
    ~CIMGarageEditDlg() override;

    void SetListDlg(CIMListDlg* list) { m_pListDlg = list; }
    // Shows the garages of the unit, the first one selected, after storing pending input.
    void Load(int idEinheit);
    void LoadGaragen();
    void LoadMieten();
    void ShowGarage();
    void Save();
    // The land register stored the row of the garage: its flag shows when it is the shown one.
    void ShowSondernutzungsrecht(int idGarage);

    void OnKillFocusHandler() override;
    void OnChangeHandler() override;

    CIMEinheit m_Einheit;
    CIMGarage m_Garage;
    CGrundbuch m_Grundbuch;
    CIMMiete m_Miete;

    CXEdit m_Titel, m_EinheitGarage, m_Ek, m_Vk;
    CXComboBox m_Beschreibung;
    CXButton m_Sondernutzungsrecht;
    CMyList m_Garagen, m_Mieten;
    CXLink m_Hinzufuegen, m_Loeschen, m_GrundbuchLink, m_MieteHinzufuegen, m_MieteBearbeiten, m_MieteLoeschen,
        m_Schliessen;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void FillBeschreibungen();
    void UpdateButtons();
    void UpdateMietenButtons();
    void OnItemchangedGaragen(NMHDR* hdr, LRESULT* result);
    void OnItemchangedMieten(NMHDR* hdr, LRESULT* result);
    void OnSondernutzungsrecht();
    void OnHinzufuegen();
    void OnLoeschen();
    void OnGrundbuch();
    void OnMieteLoeschen();
    void OnMieteHinzufuegen();
    void OnMieteBearbeiten();
    void OnDblclkMieten(NMHDR* hdr, LRESULT* result);
    // Brings the rent pane to the front on the garage's rent (0: a new one).
    void openMiete(int idMiete);
    void OnSchliessen();

    CIMListDlg* m_pListDlg = nullptr;
    int m_bGeaendert = 0;
    // Set while the pane fills its own controls.
    int m_nFuellen = 0;

    DECLARE_MESSAGE_MAP()
};
