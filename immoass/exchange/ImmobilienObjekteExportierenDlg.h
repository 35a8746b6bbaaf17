#pragma once
// CImmobilienObjekteExportierenDlg: copies between the main database and a second database on
// the server that the foreign connection reaches. The mode, set before DoModal, decides what:
// 0 the selected properties out, 1 properties in, 5 the bookkeeping tables in, 6 and 7 the
// backup out and in, 10 the properties of one online user in.

#include "core/Global.h"
#include "immoass/exchange/DatenbankKopie.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/Liste.h"

class CImmobilienObjekteExportierenDlg : public CDialog
{
  public:
    explicit CImmobilienObjekteExportierenDlg(CWnd* parent = nullptr);
    ~CImmobilienObjekteExportierenDlg() override;

    CEditStandard m_editDatenbasis;
    CEditStandard m_editKennwort;
    CProgressCtrl m_Fortschritt;
    CProgressCtrl m_FortschrittZeilen;
    CKvButton m_btnEinstellungen;
    CKvButton m_btnOK;
    CString m_strDatenbasis;
    CString m_strKennwort;
    CGlobal m_Global{0};
    // The property list of mode 0: its selected rows are exported.
    CListe* m_pListe = nullptr;
    int m_nModus = 0;

    // The properties to export: the selected rows of m_pListe.
    std::vector<unsigned> AusgewaehlteObjekte();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnKillfocusDatenbasis();
    void OnKillfocusKennwort();
    void OnEinstellungen();

    DECLARE_MESSAGE_MAP()

  private:
    bool modusBekannt() const;
    // Opens the second database under the checked name; false when refused or failed.
    bool oeffnen(int richtung);
    void schliessen();
    KopieFortschritt fortschritt();
    void objekteExportieren(CDatenbank& zweite);
    void objekteImportieren(CDatenbank& zweite);
    void fibuExportieren(CDatenbank& zweite);
    void fibuImportieren(CDatenbank& zweite);
    void datensicherungExportieren(CDatenbank& zweite);
    void datensicherungImportieren(CDatenbank& zweite);
};
