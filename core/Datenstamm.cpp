/*
 * Binds the columns of a registry row to members, loads such a row by data set name, and derives
 * the name of a data set's server database from its display name. The checked conversion runs the
 * plain one first and validates its result, so a caller gets either a valid name or an empty
 * string.
 */
#include "core/Datenstamm.h"

#include "core/Escape.h"

CDatenstamm::CDatenstamm()
{
    m_strTable = "freedatabaselist";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("DatabaseName", &DatabaseName, 's', 100, 0, 1);
    m_Felder.Add("CompanyName", &CompanyName, 's', 100, 0, 1);
    m_Felder.Add("City", &City, 's', 100, 0, 1);
    m_Felder.Add("Forderungskonto", &Forderungskonto, 's', 100, 0, 1);
    m_Felder.Add("Verbindlichkeitenkonto", &Verbindlichkeitenkonto, 's', 100, 0, 1);
    m_Felder.Add("SummenUndSaldenListeVon", &SummenUndSaldenListeVon, 'D', 10, 0, 1);
    m_Felder.Add("SummenUndSaldenListeBis", &SummenUndSaldenListeBis, 'D', 10, 0, 1);
    m_Felder.Add("GewinnVerlustRechnungVon", &GewinnVerlustRechnungVon, 'D', 10, 0, 1);
    m_Felder.Add("GewinnVerlustRechnungBis", &GewinnVerlustRechnungBis, 'D', 10, 0, 1);
    m_Felder.Add("WirtschaftsjahrVon", &WirtschaftsjahrVon, 'D', 10, 0, 1);
    m_Felder.Add("WirtschaftsjahrBis", &WirtschaftsjahrBis, 'D', 10, 0, 1);
    m_Felder.Add("Closed", &Closed, 'i', 1);
}

unsigned CDatenstamm::GetData(const CString& name)
{
    // The name is escaped: a data set named with a quote is still found.
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE DatabaseName='%s'", GetFullTableName(), Escape(name.str()).c_str());
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    // No result, no row and a row that cannot be read share this path, so ID does not keep the
    // value of an earlier load.
    if (!row || !CTabelle::GetData(row))
        Blank();
    // Freed only after the row has been read, because a row points into its result set.
    if (res)
        FreeResult(res);
    return ID;
}

CString DatenstammDatabaseName(const CString& name)
{
    CString result = name;
    // Trimming comes before the replacements, otherwise outer blanks would turn into underscores.
    // " Müller & Co-KG " becomes "Mueller_und_Co_KG".
    result.Trim();
    static const char* const pairs[][2] = {{"-", "_"},  {" ", "_"},  {"ä", "ae"}, {"Ä", "Ae"}, {"ü", "ue"},
                                           {"Ü", "Ue"}, {"ö", "oe"}, {"Ö", "Oe"}, {"ß", "ss"}, {"&", "und"}};
    for (const auto& pair : pairs)
        result.Replace(pair[0], pair[1]);
    return result;
}

CString CheckedDatenstammDatabaseName(const CString& name, CString* error)
{
    CString database = DatenstammDatabaseName(name);
    if (IsValidSqlName(database.str()))
        return database;
    // The caller may pass null for error; on success error is left untouched.
    if (error)
        error->Format("Der Datenstamm \"%s\" kann nicht geöffnet werden: aus seinem Namen entsteht kein "
                      "zulässiger Datenbankname.\nErlaubt sind Buchstaben (A-Z, a-z), Ziffern, Leerzeichen, "
                      "Bindestriche, Umlaute, \"ß\" und \"&\", höchstens 64 Zeichen.",
                      name);
    return CString();
}
