/*
 * Keeps a font's face, size and weight and rebuilds the font object whenever they change.
 */
#include "controls/XFont.h"

CXFont::CXFont()
{
    create(14);
}

void CXFont::create(int height)
{
    m_font.CreateFont(height, 0, 0, 0, m_nWeight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, m_strFace);
}

void CXFont::Set(const CString& face, int size, int weight)
{
    m_strFace = face;
    m_nSize = size;
    m_nWeight = weight;
    create(size + 6);
    if (m_pWnd && m_pWnd->GetWx())
        m_pWnd->SetFont(&m_font, TRUE);
}

// The assigned window is neither copied nor given the new font; the caller has to apply it.
CXFont& CXFont::operator=(const CXFont& other)
{
    if (this != &other)
    {
        m_strFace = other.m_strFace;
        m_nSize = other.m_nSize;
        m_nWeight = other.m_nWeight;
        create(m_nSize + 6);
    }
    return *this;
}
