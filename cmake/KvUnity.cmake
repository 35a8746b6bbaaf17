# Unity builds: each target's sources are compiled eight at a time as one translation unit. Most
# of a file's compile time goes to reading the window toolkit's, the database client's and the test
# framework's headers; read once per batch, a cold build (what a fresh clone on a small machine pays
# in full) compiles in about a third of the time. -DKV_UNITY_BUILD=OFF compiles file by file.
#
# The batches are written here rather than by CMake's own unity build: a batch names its files
# relative to itself, so a batch and what __FILE__ says in it are the same in every clone, and a
# fresh clone's build finds every object in the compiler cache (CMake names them by absolute path).
#
# Files in one batch share their file-local names (anonymous namespaces, static functions): a file
# whose helpers meet another file's of the same name is compiled alone, listed below relative to
# the checkout. A new clash shows as a "redefinition" or an ambiguous call in a *_unity_*.cpp
# file: rename the helper or add the file here.
option(KV_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(KV_UNITY_BATCH_SIZE 8)
if(KV_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A test's fixture in an anonymous namespace is right in its own file; GCC warns about it only
  # because the file is no longer the one being compiled.
  add_compile_options(-Wno-subobject-linkage)
endif()

set(KV_UNITY_ALONE
  addresses/AdresseView.cpp
  addresses/tests/AdressenListeDbTest.cpp
  addresses/tests/AktivitaetenAuswertungDbTest.cpp
  addresses/tests/ComboKontoauswahlGuiTest.cpp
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
  lists/ListeVorgang.cpp
  platform/chart/YearChart.cpp
  platform/net/UpdateDownload.cpp
  propadmin/IMMieteDlg.cpp
  propadmin/IMNotarDlg.cpp
  propadmin/IMReservDlg.cpp
  propadmin/IMVertriebDlg.cpp
  propadmin/records/IMSpaltenkatalog.cpp
  propadmin/records/tests/IMListenPdfDbTest.cpp
  telemarketing/TLWorkDlg.cpp
  telemarketing/TelefonmarketingAdmin.cpp
  telemarketing/TerminErgebnisDlg.cpp
  telemarketing/tests/PoolConcurrentDbTest.cpp
  trade/ListeVideo.cpp
)

# Puts every target's sources, in every folder below `dir`, into batches.
function(kv_unity_batches dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    # A build folder made before the batches were ours has CMake's own switched on.
    set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
    if(KV_UNITY_BUILD)
      kv_unity_target(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kv_unity_batches(${sub})
  endforeach()
endfunction()

function(kv_unity_target target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_property(fuzzed GLOBAL PROPERTY KV_UNITY_ALONE_PATHS)
  set(unity_dir ${binary_dir}/kv_unity)
  set(kept "")
  set(batch "")
  set(batch_count 0)
  set(batch_index 0)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
    # Generated sources (the resource scripts' tables) all use the same file-local names, and a
    # file with flags of its own cannot share a translation unit.
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
    set(own_flags FALSE)
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(own_flags TRUE)
      endif()
    endforeach()
    if(NOT path MATCHES "\\.cpp$" OR generated OR own_flags OR relative IN_LIST KV_UNITY_ALONE
        OR path IN_LIST fuzzed)
      list(APPEND kept ${source})
      continue()
    endif()
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${unity_dir} OUTPUT_VARIABLE from_batch)
    string(APPEND batch "#include \"${from_batch}\"\n")
    math(EXPR batch_count "${batch_count} + 1")
    if(batch_count EQUAL KV_UNITY_BATCH_SIZE)
      kv_unity_write(${unity_dir}/${target}_unity_${batch_index}.cpp "${batch}")
      list(APPEND kept ${unity_dir}/${target}_unity_${batch_index}.cpp)
      math(EXPR batch_index "${batch_index} + 1")
      set(batch "")
      set(batch_count 0)
    endif()
  endforeach()
  if(batch_count GREATER 0)
    kv_unity_write(${unity_dir}/${target}_unity_${batch_index}.cpp "${batch}")
    list(APPEND kept ${unity_dir}/${target}_unity_${batch_index}.cpp)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

# Rewritten only when its list changed, so a new configuration recompiles nothing.
function(kv_unity_write file content)
  file(CONFIGURE OUTPUT ${file} CONTENT "// Made by cmake/KvUnity.cmake.\n${content}" @ONLY)
endfunction()
