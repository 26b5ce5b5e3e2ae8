# The shell, pelanto-vuzoz.exe: the WebView2 window host with its resources, WebView2Loader.dll
# beside it, and the tests of the built program under Wine.

# The WebView2 SDK that scripts/bootstrap restores, at the version pinned in its project file.
file(STRINGS "${CMAKE_SOURCE_DIR}/scripts/webview2/webview2.csproj" _pelanto_wv2
     REGEX "Include=\"Microsoft\\.Web\\.WebView2\"")
string(REGEX MATCH "Version=\"\\[([0-9.]+)\\]\"" _pelanto_wv2_cocok "${_pelanto_wv2}")
set(PELANTO_WEBVIEW2_VERSI "${CMAKE_MATCH_1}")
set(PELANTO_WEBVIEW2_SDK
    "${CMAKE_SOURCE_DIR}/.deps/nuget/microsoft.web.webview2/${PELANTO_WEBVIEW2_VERSI}/build/native")
if(PELANTO_WEBVIEW2_VERSI STREQUAL "" OR NOT EXISTS "${PELANTO_WEBVIEW2_SDK}/include/WebView2.h")
    message(FATAL_ERROR "WebView2 SDK ${PELANTO_WEBVIEW2_VERSI} not found in ${PELANTO_WEBVIEW2_SDK}: run scripts/bootstrap")
endif()

enable_language(RC)
set(PELANTO_RC_MANIFEST "${CMAKE_SOURCE_DIR}/src/windows/aplikasi/pelanto-vuzoz.manifest")
set(PELANTO_RC_IKON "${CMAKE_SOURCE_DIR}/icons/icon.ico")
configure_file(src/windows/aplikasi/pelanto-vuzoz.rc.in "${PELANTO_GEN}/pelanto-vuzoz.rc" @ONLY)
set_source_files_properties("${PELANTO_GEN}/pelanto-vuzoz.rc" PROPERTIES
    OBJECT_DEPENDS "${PELANTO_RC_MANIFEST};${PELANTO_RC_IKON}")

# The window host as a library, so that its tests link the same code; main.cpp makes the program.
file(GLOB PELANTO_APLIKASI_SUMBER CONFIGURE_DEPENDS src/windows/aplikasi/*.cpp)
list(REMOVE_ITEM PELANTO_APLIKASI_SUMBER "${CMAKE_SOURCE_DIR}/src/windows/aplikasi/main.cpp")
add_library(pelanto_aplikasi STATIC ${PELANTO_APLIKASI_SUMBER})
target_include_directories(pelanto_aplikasi SYSTEM PUBLIC
    "${CMAKE_SOURCE_DIR}/src/windows/aplikasi/kompat" "${PELANTO_WEBVIEW2_SDK}/include")
# WebView2Loader.dll through the SDK's import library; everything else is linked in.
target_link_libraries(pelanto_aplikasi PUBLIC pelanto_windows "${PELANTO_WEBVIEW2_SDK}/x64/WebView2Loader.dll.lib"
    user32 gdi32 comctl32 shell32 shlwapi ole32 wtsapi32)

add_executable(pelanto-vuzoz WIN32 src/windows/aplikasi/main.cpp "${PELANTO_GEN}/pelanto-vuzoz.rc")
target_link_libraries(pelanto-vuzoz PRIVATE pelanto_aplikasi)
# The linker's map, read by scripts/peta-aplikasi (where the bytes come from).
target_link_options(pelanto-vuzoz PRIVATE -municode $<$<CONFIG:Release,MinSizeRel>:-s>
    "-Wl,-Map=${CMAKE_BINARY_DIR}/pelanto-vuzoz.map")
add_custom_command(TARGET pelanto-vuzoz POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${PELANTO_WEBVIEW2_SDK}/x64/WebView2Loader.dll"
            "$<TARGET_FILE_DIR:pelanto-vuzoz>/WebView2Loader.dll"
    VERBATIM)

# Tests of the window host's own pieces, under Wine with a display of their own (the main
# window needs one). The resources come along for the window's icon.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB PELANTO_UJI_APLIKASI CONFIGURE_DEPENDS tests/aplikasi/*_test.cpp)
add_executable(uji_aplikasi ${PELANTO_UJI_APLIKASI} "${PELANTO_GEN}/pelanto-vuzoz.rc")
target_link_libraries(uji_aplikasi PRIVATE pelanto_aplikasi GTest::gtest GTest::gtest_main)
add_dependencies(uji_aplikasi pelanto-vuzoz)  # for WebView2Loader.dll beside it
add_test(NAME uji_aplikasi
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/aplikasi/dengan_layar.py" "${PELANTO_WINE_RUN}"
            "${PELANTO_WINEPREFIX}" "$<TARGET_FILE:uji_aplikasi>")
set_tests_properties(uji_aplikasi PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)

# The built program itself, under Wine with its own X server: the missing-runtime dialog
# (read back by a helper), and the executable's headers, imports and resources.
add_executable(pengamat_dialog tests/aplikasi/pengamat_dialog.cpp)
target_link_options(pengamat_dialog PRIVATE -municode)
target_link_libraries(pengamat_dialog PRIVATE user32 gdi32)
# Every test's virtual desktop is kept, and known to be ready, by this helper that its owner
# starts (tests/aplikasi/dengan_layar.py).
add_executable(jaga_layar tests/aplikasi/jaga_layar.cpp)
target_link_options(jaga_layar PRIVATE -municode)
target_link_libraries(jaga_layar PRIVATE user32 ws2_32)
set(PELANTO_JAGA_LAYAR "PELANTO_JAGA_LAYAR=$<TARGET_FILE:jaga_layar>")
add_test(NAME aplikasi_berkas_exe
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/aplikasi/periksa_exe.py" "$<TARGET_FILE:pelanto-vuzoz>"
            --nama "${PELANTO_NAMA_PRODUK}" --versi "${PELANTO_VERSI}" --pembuat "${PELANTO_PEMBUAT}")
add_test(NAME aplikasi_dialog_runtime
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/aplikasi/uji_dialog_runtime.py" "${PELANTO_WINE_RUN}"
            "${PELANTO_WINEPREFIX}" "$<TARGET_FILE:pengamat_dialog>" "$<TARGET_FILE:pelanto-vuzoz>")
set_tests_properties(aplikasi_dialog_runtime PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
# Each opens virtual desktops of its own, but both read the prefix's DPI setting, which the
# dialog test changes for a while.
set_tests_properties(uji_aplikasi aplikasi_dialog_runtime PROPERTIES RESOURCE_LOCK pelanto_layar)
set_property(TEST uji_aplikasi aplikasi_dialog_runtime APPEND PROPERTY ENVIRONMENT "${PELANTO_JAGA_LAYAR}")

# The installer and the test-only WebView2 stand-in, each in a file of its own.
foreach(_pelanto_bagian pemasang tiruan_webview2)
    if(EXISTS "${CMAKE_SOURCE_DIR}/cmake/${_pelanto_bagian}.cmake")
        include("${CMAKE_SOURCE_DIR}/cmake/${_pelanto_bagian}.cmake")
    endif()
endforeach()
