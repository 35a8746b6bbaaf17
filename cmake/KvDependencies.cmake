# Every external library korvane links, found once for all folders.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview html xml core base)
add_library(kv_wx INTERFACE)
target_include_directories(kv_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(kv_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(kv_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(kv_wx INTERFACE ${wxWidgets_LIBRARIES})
# wx runs on GTK: its main loop is GLib's, which we reach for Unix signals.
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0)
target_link_libraries(kv_wx INTERFACE PkgConfig::GLIB)

pkg_check_modules(MARIADB REQUIRED IMPORTED_TARGET libmariadb)
add_library(kv_mariadb ALIAS PkgConfig::MARIADB)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
add_library(kv_cairo ALIAS PkgConfig::CAIRO)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
add_library(kv_sodium ALIAS PkgConfig::SODIUM)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)
add_library(kv_freexl ALIAS PkgConfig::FREEXL)
# The SEPA file is written through libxml2's text writer, which escapes every field.
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
add_library(kv_libxml2 ALIAS PkgConfig::LIBXML2)
# The installer's payload members are gzip files.
find_package(ZLIB REQUIRED)
add_library(kv_zlib ALIAS ZLIB::ZLIB)

find_library(HPDF_LIBRARY hpdf REQUIRED)
find_path(HPDF_INCLUDE_DIR hpdf.h REQUIRED)
add_library(kv_hpdf INTERFACE)
target_include_directories(kv_hpdf SYSTEM INTERFACE ${HPDF_INCLUDE_DIR})
target_link_libraries(kv_hpdf INTERFACE ${HPDF_LIBRARY})

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(MDB REQUIRED IMPORTED_TARGET libmdb)
add_library(kv_mdb ALIAS PkgConfig::MDB)

# libcurl for every online transfer (HTTP, https, FTP); OpenSSL only for the tests' local
# https server.
find_package(OpenSSL REQUIRED)
add_library(kv_ssl INTERFACE)
target_link_libraries(kv_ssl INTERFACE OpenSSL::SSL OpenSSL::Crypto)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
add_library(kv_curl ALIAS PkgConfig::CURL)

# The test scripts drive the program through the X server (XTest) and ask GTK what lies on top.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst x11)
