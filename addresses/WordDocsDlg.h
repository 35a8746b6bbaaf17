#pragma once
// "Korrespondenz bearbeiten": the text documents and serial letters of one address. A new
// document is the letter template with the address's control-file line filled in, written
// and opened on the desktop; the stored documents open the same way.
//
// The caller assigns m_Adresse before DoModal.

#include "addresses/WordExport.h"
#include "controls/KVCtrlActiveText.h"
#include "addresses/ListeWordDocs.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/records/WordDocs.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/windows/Serienbrief.h"
#include "family/kvimmoass/windows/ShowAdresse.h"

#include <map>
#include <string>

class CWordDocsDlg : public CDialog
{
  public:
    explicit CWordDocsDlg(CWnd* parent = nullptr);
    ~CWordDocsDlg() override;

    CAdresse m_Adresse;
    CMyList m_ListePDF;
    CKVCtrlActiveText m_ctrlPdfHinzufuegen;
    CKVCtrlActiveText m_ctrlPdfBearbeiten;
    CKVCtrlActiveText m_ctrlPdfLoeschen;
    CListeWordDocs m_ListeWordDocs;
    CKvButton m_btnHinzufuegen;
    CKvButton m_btnBearbeiten;
    CKvButton m_btnLoeschen;
    CShowAdresse m_ctrlAdresse;
    CWordExport m_WordExport;
    CWordDocs m_WordDocs;
    CSerienbrief m_Serienbrief;
    // The letter template; the resources folder's word/brief.fodt.
    std::string m_strVorlage;

    void Refresh();

    // The fields of the control file's first data line by column name.
    static std::map<std::string, std::string> ReadSteuerdatei(const std::string& bytes);
    // The template with each «Column» replaced by its field, XML-escaped, line breaks kept.
    static std::string FillVorlage(std::string vorlage, const std::map<std::string, std::string>& felder);

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnHinzufuegen();
    void OnBearbeiten();
    void OnLoeschen();
    void OnItemchangedDokumente(NMHDR* hdr, LRESULT* result);
    void OnDblclkDokumente(NMHDR* hdr, LRESULT* result);
    void OnPdfHinzufuegen();
    void OnPdfBearbeiten();
    void OnPdfLoeschen();
    void OnItemchangedPdf(NMHDR* hdr, LRESULT* result);
    void OnDblclkPdf(NMHDR* hdr, LRESULT* result);
    LRESULT OnShowAdresse(WPARAM, LPARAM idAdr);

    DECLARE_MESSAGE_MAP()

  private:
    void loadPdf();
    void enableButtons();
    bool oeffnen(const std::string& path);
};
