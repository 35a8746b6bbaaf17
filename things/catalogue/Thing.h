#pragma once
// The catalogue's entries (articles and categories) with the category tree, related entries
// and the shop data of an entry. Every write of an entry keeps its search words in step.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"
#include "things/catalogue/ThingValue.h"

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class CThingsKatalogPDF;

class CThing : public CTabelle
{
  public:
    CThing();
    CThing(const CThing& other) = default;
    CThing& operator=(const CThing& other) = default;

    // Writes that index Name and Text; each write and its index rows are one transaction.
    int Save() override;
    int QuickSave() override;
    int Insert() override;
    int QuickUpdate() override;
    int UpdateIndexed();
    unsigned QuickInsertIndexed();

    int DeleteWithLinks();
    void QuickDeleteWithLinks();

    int CountParents();
    unsigned GetFirstParentID();
    // Loads the entry's first category into this object; its ID or 0.
    unsigned LoadParent();
    bool HasChildren();
    bool HasChildCategories();

    // Loads the first row of the base statement whose column begins with the prefix.
    unsigned FindByNamePrefix(const std::string& prefix, const std::string& base);
    unsigned FindByNoPrefix(const std::string& prefix, const std::string& base);
    unsigned FindByForeignIDPrefix(const std::string& prefix, const std::string& base);
    unsigned FindByFachPrefix(const std::string& prefix, const std::string& base);
    unsigned FindByRegalPrefix(const std::string& prefix, const std::string& base);
    unsigned FindByLagerPrefix(const std::string& prefix, const std::string& base);
    unsigned FindByForeignID(const std::string& foreignID);
    unsigned FindByName(const std::string& name);

    unsigned Copy(unsigned category, bool withPictures, bool withDocuments);
    bool IsDealItem();
    bool HasDeal();

    // Pictures
    unsigned GetFirstPictureID();
    unsigned GetThumbPictureID();
    void RenumberPictures();
    void ExportPictureFiles(const std::string& folder, int maxWidth, int maxHeight);
    void ExportPictureFilesTree(const std::string& folder, int maxWidth, int maxHeight);
    void ExportWebImages(const std::string& folder);
    void ExportWebImagesTree(const std::string& folder);

    // HTML. The fragment of the description and the pictures, with the picture files beside
    // it in pictures/things/; false when the file cannot be written.
    bool WriteHtmlFile(const std::string& path);
    // The shop's fragment with the heading row (name, PDF link, price or date).
    void WriteShopHtml(std::ostream& out, const std::string& pictureUrl, const std::string& pdfUrl);

    // Catalogue PDFs: one file "<folder><Name>.pdf" for this entry and one for every entry
    // below it, each printing that entry and its whole subtree. Files already there stay. The
    // number of files written; afterwards the object holds the last entry visited.
    int MakeCategoryPdfs(const std::string& folder);
    // Adds the entry and, depth first, everything below it to the document's entries.
    static void AddSubtreeToPdf(unsigned id, CThingsKatalogPDF& pdf);

    // Values
    CThingValue GetValue(unsigned valDef);
    void RemoveValue(unsigned valDef);
    void CopyValuesTo(unsigned thing);
    void CollectValDefs();
    void AddValDefsOf(unsigned thing);
    void AddValDef(unsigned valDef);
    int GetValDefCount() const { return int(m_ValDefs.size()); }
    unsigned GetValDef(int index) const;
    unsigned NextValDef();

    unsigned IDThingType = 0;
    int Type = 0;
    std::string No;
    CMoney Menge;
    std::string ME;
    std::string Gruppe;
    std::string Name;
    std::string Text;
    std::string Lager;
    std::string Regal;
    std::string Fach;
    std::string ForeignID;
    int Parent = 0;

  private:
    unsigned findByPrefix(const char* column, const std::string& prefix, const std::string& base);
    void deleteLinks();
    // Runs a write and its indexing as one unit; the write's result, 0 when any part failed
    // (then nothing stays).
    template <typename Write> int writeIndexed(Write write, bool replaceWords);
    void exportTree(const std::string& folder, std::set<unsigned>& visited,
                    void (CThing::*each)(const std::string&, int, int), int maxWidth, int maxHeight);
    void exportWebImages(const std::string& folder, int, int) { ExportWebImages(folder); }
    int makeCategoryPdfs(const std::string& folder, std::set<unsigned>& visited);
    static void addSubtreeToPdf(unsigned id, CThingsKatalogPDF& pdf, std::vector<unsigned>& path);

    CThingValue m_Value;
    std::vector<unsigned> m_ValDefs;
    size_t m_nValDefPos = 0;
    unsigned m_nValDefCurrent = 0;
};

class CThingPC : public CTabelle
{
  public:
    CThingPC();

    // Places the entry in the category once. Refused (nothing written, false) when the entry
    // is the category itself or one of its ancestors, which would close a cycle.
    bool Link(unsigned category, unsigned thing);
    void Unlink(unsigned category, unsigned thing);
    void DeleteAllOf(unsigned thing);
    // Whether thing is category or one of its ancestors (through any of its categories).
    bool IsAncestorOrSelf(unsigned thing, unsigned category);

    unsigned IDChild = 0;
};

// The message for a refused link into an entry's own subtree.
extern const char* const kThingCycleMessage;

class CThingRelated : public CTabelle
{
  public:
    CThingRelated();

    void Link(unsigned thing, unsigned related);
    void DeleteBoth();

    unsigned IDRelated = 0;
};

class CThingDeal : public CTabelle
{
  public:
    CThingDeal();

    unsigned LoadByParent(unsigned thing);
    void DeleteByParent(unsigned thing);
    void ToggleThumb(unsigned picture);
    CMoney GetVKBWithVAT() const;

    // The shop's VAT factor on selling prices.
    static constexpr double kVatFactor = 1.19;

    unsigned IDThumb = 0;
    int OnlyThumb = 0;
    std::string SuppCode1;
    std::string SuppCode2;
    CMoney EK;
    CMoney VKB;
    int Gewicht = 0;
    CDatum Datum;
    int Shopformat = 0;
};
