/*
 * Finds land-register rows by unit or garage and feeds a text search into the preselection. The
 * constructor ties the columns to the members. The seeks run on this object, whereas Preselect
 * queries through a separate record on the same database.
 */
#include "propadmin/records/Grundbuch.h"

#include "core/Escape.h"
#include "propadmin/records/IMTabellen.h"

using propadmin::seekFirst;

CGrundbuch::CGrundbuch()
{
    m_strTable = "grundbuch";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    KV_GRUNDBUCH_SPALTEN(KV_PROPADMIN_ADD)
}

int CGrundbuch::SeekEinheit(int idEinheit)
{
    return seekFirst(*this, Format("SELECT * FROM %s WHERE IDIMEinheit=%d", GetFullTableName(), idEinheit));
}

int CGrundbuch::SeekGarage(int idGarage)
{
    return seekFirst(*this, Format("SELECT * FROM %s WHERE IDIMGarage=%d", GetFullTableName(), idGarage));
}

void CGrundbuch::Preselect(const std::string& text)
{
    CGrundbuch suche;
    suche.SetDatabase(GetDatabase());
    const std::string wert = Escape(text);
    // Inside LIKE the text's own % and _ must match only themselves.
    const std::string enthalten = EscapeLike(text);
    // Format turns each %% into one %, so "Nord" is searched as LIKE '%Nord%', while Blatt, Flur
    // and Flurstueck must equal the whole text.
    propadmin::preselect(
        suche,
        Format("SELECT IDIMEinheit FROM %s WHERE Blatt='%s' OR Flur='%s' OR Flurstueck='%s' OR "
               "GrundbuchVon LIKE '%%%s%%'",
               suche.GetFullTableName(), wert.c_str(), wert.c_str(), wert.c_str(), enthalten.c_str()),
        "IDIMEinheit");
}
