#pragma once
// The letters of one address: one row per output of a letter to it, newest first. Letters are
// added and edited in the letter dialog; deleting removes the address's rows, not the letters.

#include "controls/XLink.h"
#include "lists/MyList.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/Serienbrief.h"
#include "family/kvimmoass/windows/ShowAdresse.h"
#include "shell/BkDialog.h"

class CBriefListDlg : public CBkDialog
{
  public:
    explicit CBriefListDlg(CWnd* parent = nullptr);
    ~CBriefListDlg() override;

    void SetAdresse(CAdresse* adresse);

    CXLink m_linkHinzufuegen;
    CXLink m_linkBearbeiten;
    CXLink m_linkLoeschen;
    CXLink m_linkSchliessen;
    CMyList m_Liste;
    CShowAdresse m_ctrlAdresse;
    CShowTelefonblock m_ctrlTelefonblock;
    CShowBemerkung m_ctrlBemerkung;
    CAdresse m_Adresse;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnSchliessen();
    void OnItemchangedListe(NMHDR* hdr, LRESULT* result);
    void OnDblclkListe(NMHDR* hdr, LRESULT* result);

    DECLARE_MESSAGE_MAP()

  private:
    void loadListe();
    void showAnzeigen();
    void enableLinks();

    CSerienbrief m_Serienbrief;
};
