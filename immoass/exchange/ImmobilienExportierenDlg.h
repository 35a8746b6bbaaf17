#pragma once
// CImmobilienExportierenDlg: exchanges properties or the address base with partner
// installations through the service server, under a password the partners share. Two flags,
// set before DoModal, choose the direction: export or import, properties or addresses.

#include "platform/afx/Controls.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/FieldControls.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class CImmobilienExportierenDlg : public CDialog
{
  public:
    explicit CImmobilienExportierenDlg(CWnd* parent = nullptr);
    ~CImmobilienExportierenDlg() override;

    CEditStandard m_editKennwort;
    CProgressCtrl m_Fortschritt;
    unsigned char m_bImport = 0;
    unsigned char m_bAdressen = 0;

    // Each returns the text the user is shown.
    CString ObjekteExportieren();
    CString ObjekteImportieren();
    CString AdressenExportieren();
    CString AdressenImportieren();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    // The typed password when it has eight characters without its outer blanks; else empty.
    bool kennwortGueltig() const;
    // Sends the body of the command; the answer, or empty with the user's message in meldung.
    bool senden(int befehl, const std::string& inhalt, std::string& antwort, CString& meldung);
    std::string kopf() const;
    // The password check, then the head, the count and one block per ID sent with the command.
    CString exportieren(int befehl, const std::vector<unsigned>& ids,
                        const std::function<void(std::ostream&, unsigned)>& block);

    CString m_strKennwort;
};
