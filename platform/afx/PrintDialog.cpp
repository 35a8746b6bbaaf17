/*
 * Shows the page set-up dialog, or a test script in its place, and keeps the chosen printer and
 * paper for the session. The constructor copies the session's set-up into m_choice, DoModal works
 * on that copy, and only IDOK writes it back, so cancelling leaves the session as it was.
 */
#include "platform/afx/PrintDialog.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"

#include <wx/cmndata.h>
#include <wx/paper.h>
#include <wx/printdlg.h>

// Made on the first call and returned by reference, so a change by one caller is seen by the next.
CPrintSetup& SessionPrintSetup()
{
    static CPrintSetup setup;
    return setup;
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD, CWnd* parent)
    : m_bSetupOnly(printSetupOnly != 0), m_parent(parent), m_choice(SessionPrintSetup())
{
}

INT_PTR CPrintDialog::DoModal()
{
    int result = IDCANCEL;
    if (kvafx::TestScript::Active())
        result = kvafx::TestScript::RunPrintDialog(*this);
    else
    {
        // GTK's print dialog runs only inside a print job; its page set-up dialog chooses the
        // printer's format and the paper on its own.
        wxPrintData print;
        if (!m_choice.printer.IsEmpty())
            print.SetPrinterName(kvafx::ToWx(m_choice.printer));
        // A zero in either dimension leaves the paper to the printer.
        if (m_choice.paperWidthMm > 0 && m_choice.paperHeightMm > 0)
            print.SetPaperSize(wxSize(m_choice.paperWidthMm, m_choice.paperHeightMm));
        wxPageSetupDialogData data(print);
        wxPageSetupDialog dlg(m_parent ? m_parent->GetWx() : nullptr, &data);
        if (dlg.ShowModal() == wxID_OK)
        {
            const wxPrintData& chosen = dlg.GetPageSetupDialogData().GetPrintData();
            m_choice.printer = kvafx::FromWx(chosen.GetPrinterName());
            wxSize size = chosen.GetPaperSize();
            if (wxPrintPaperType* type = wxThePrintPaperDatabase
                                             ? wxThePrintPaperDatabase->FindPaperType(chosen.GetPaperId())
                                             : nullptr)
            {
                m_choice.paper = kvafx::FromWx(type->GetName());
                // A4 is listed as 2100 x 2970 and becomes 210 x 297, the unit GetPaperSize uses.
                size = type->GetSize() / 10; // tenths of a millimetre
            }
            m_choice.paperWidthMm = size.x;
            m_choice.paperHeightMm = size.y;
            result = IDOK;
        }
    }
    if (result == IDOK)
        SessionPrintSetup() = m_choice;
    return result;
}
