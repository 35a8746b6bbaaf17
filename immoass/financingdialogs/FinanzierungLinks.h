#pragma once
// The links both financing pages share: the equity split and text, the financing notes and
// the assignment of the financing to marked properties.

class CAdresse;
class CImmobilie;

namespace financing
{
void EigenkapitalAufteilen(CImmobilie* immobilie);
void EigenkapitalText(CImmobilie* immobilie, CAdresse* erwerber);
void FinanzTextBearbeiten(CImmobilie* immobilie);
void FinanzierungZuweisen(CImmobilie* immobilie);
} // namespace financing
