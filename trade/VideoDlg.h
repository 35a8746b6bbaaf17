#pragma once
// CVideoDlg ("Videos verwalten"): the catalogue of films on video cassettes with the free
// minutes per cassette. Adds, edits and deletes films, writes a label file for the selected
// cassettes and makes a PDF of pictures chosen from disk. OK keeps deletions, Cancel undoes them.

#include "trade/ListeVideo.h"
#include "platform/afx/Dialog.h"

#include <string>
#include <vector>

class CVideoDlg : public CDialog
{
  public:
    explicit CVideoDlg(CWnd* parent = nullptr);
    ~CVideoDlg() override;

    CListeVideo m_Liste;
    CListeVideoFreieKassetten m_Kassetten;
    CString m_strAusgabedatei;
    int m_nQuerformat = 0;

    // The label file's content for the selected films: a header, then per cassette once a line
    // with all its films in ID order (entries ended by 0x0B), in UTF-8 with "\n" line ends.
    std::string Labels();
    // The picture PDF written last (empty when none).
    std::string m_strLetztesPdf;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnItemchangedList(NMHDR* hdr, LRESULT* result);
    void OnNeueKassette();
    void OnLabels();
    void OnSetfocusAusgabedatei();
    void OnDurchsuchen();
    void OnBilderPdf();
    void OnBilderPdfEinzelwahl();

    DECLARE_MESSAGE_MAP()

  private:
    void neuLaden();
    void bearbeiten(CVideo* vorlage, bool neueKassette);
    void bilderPdf(const std::vector<std::string>& bilder, bool fusszeile);
};
