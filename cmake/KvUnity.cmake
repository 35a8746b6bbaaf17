# Unity builds: each target's sources are compiled eight at a time as one translation unit. Most
# of a file's compile time goes to reading the window toolkit's, the database client's and the test
# framework's headers; read once per batch, a cold build (what a fresh clone on a small machine pays
# in full) compiles in about a third of the time. -DCMAKE_UNITY_BUILD=OFF compiles file by file.
#
# Files in one batch share their file-local names (anonymous namespaces, static functions): a file
# whose helpers meet another file's of the same name is compiled alone, listed below relative to
# the checkout. A new clash shows as a "redefinition" or an ambiguous call in a Unity/unity_*.cxx
# file: rename the helper or add the file here.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's sources in batches (unity build)")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A test's fixture in an anonymous namespace is right in its own file; GCC warns about it only
  # because the file is no longer the one being compiled.
  add_compile_options(-Wno-subobject-linkage)
endif()

set(KV_UNITY_ALONE
  addresses/AdresseView.cpp
  addresses/tests/AdressenListeDbTest.cpp
  addresses/tests/AktivitaetenAuswertungDbTest.cpp
  app/tests/ImmoassViewRouteNebenkostenGuiTest.cpp
  app/tests/TemplateSweepGuiTest.cpp
  app/tests/WarenHistorieRouteGuiTest.cpp
  app/tests/WarenbestandModiRouteGuiTest.cpp
  controls/XListCtrl.cpp
  controls/tests/PlatzhalterEditGuiTest.cpp
  controls/tests/XControls2GuiTest.cpp
  controls/tests/XControlsGuiTest.cpp
  controls/tests/XListCtrlGuiTest.cpp
  core/Money.cpp
  family/kvhandel/records/tests/HandelConcurrentDbTest.cpp
  family/kvimmoass/windows/tests/ComboKontoauswahlGuiTest.cpp
  fibu/DtaSepa.cpp
  fibu/Kontoauszug.cpp
  fibu/LastschriftenWaehlenDlg.cpp
  immoass/financingdialogs/ImmobilienDarlehenEditDlg.cpp
  immoass/financingdialogs/ImmobilienDarlehenListDlg.cpp
  immoass/financingdialogs/ImmobilienDarlehenskonditionenEditDlg.cpp
  immoass/financingdialogs/ImmobilienDepotEinzahlungEditDlg.cpp
  immoass/financingdialogs/tests/ImmobilienDepotEinzahlungEditDlgGuiTest.cpp
  immoass/property/Berechnungsgrundlagen.cpp
  immoass/property/DenkmalschutzTabelle.cpp
  immoass/property/Investmentfonsverlauf.cpp
  immoass/property/Kaufvertragsdaten.cpp
  immoass/property/Kurzbetrachtung.cpp
  immoass/property/ObjektsteckbriefPDF.cpp
  immoass/property/SteuerlicheBetrachtung.cpp
  immoass/property/tests/DeckblattDbTest.cpp
  immoass/property/tests/GespraechsprotokollDbTest.cpp
  immoass/property/tests/HeiratsrechnerTest.cpp
  immoass/property/tests/ImmoTabelleDbTest.cpp
  immoass/property/tests/JahresseitenAusgabeDbTest.cpp
  immoass/property/tests/KaufvertragsdatenDbTest.cpp
  immoass/property/tests/KostenUndDarlehensbedarfDbTest.cpp
  immoass/property/tests/SteuerlicheBetrachtungDbTest.cpp
  immoass/property/ImmobilieAufwand.cpp
  immoass/property/ImmobilieHtmlErgebnis.cpp
  immoass/property/ImmobilieHtmlPartner.cpp
  immoass/property/ImmobilieHtmlRAP.cpp
  immoass/property/ImmobilieHtmlSteuer.cpp
  immoass/property/ImmobilieJahr.cpp
  immoass/property/ReportPages.cpp
  immoass/property/tests/ImmobilieHtmlTabellenTest.cpp
  immoass/property/tests/ImmobilieHtmlVorschlagTest.cpp
  immoass/property/tests/ImmobilieKostenTest.cpp
  immoass/view/ImmobilienMietenEditDlg.cpp
  immoass/view/ImmobilienSteuerdatenDlg.cpp
  installer/fuzz/PayloadFuzz.cpp
  lists/ListePersonen.cpp
  lists/ListeVideo.cpp
  lists/ListeVorgang.cpp
  platform/chart/YearChart.cpp
  platform/net/UpdateDownload.cpp
  propadmin/IMMieteDlg.cpp
  propadmin/IMNotarDlg.cpp
  propadmin/IMReservDlg.cpp
  propadmin/IMVertriebDlg.cpp
  propadmin/records/tests/IMListenPdfDbTest.cpp
  telemarketing/TelefonmarketingAdmin.cpp
  telemarketing/TerminErgebnisDlg.cpp
  telemarketing/tests/PoolConcurrentDbTest.cpp
)

# Marks the listed files in every target that compiles them, in every folder below `dir`.
function(kv_unity_alone dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
      # Generated sources (the resource scripts' tables) all use the same file-local names.
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
      get_property(fuzzed GLOBAL PROPERTY KV_UNITY_ALONE_PATHS)
      if(generated OR relative IN_LIST KV_UNITY_ALONE OR path IN_LIST fuzzed)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kv_unity_alone(${sub})
  endforeach()
endfunction()
