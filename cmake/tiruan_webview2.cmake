# The test-only WebView2 stand-in: a WebView2Loader.dll of our own that drives Chromium over
# the DevTools protocol, built against the real SDK header, with an unchanged copy of the
# shell beside it so that the copy loads the stand-in. Never part of dist/.
file(GLOB PELANTO_TIRUAN_SUMBER CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/tiruan-webview2/*.cpp")
add_library(tiruan_webview2 SHARED ${PELANTO_TIRUAN_SUMBER} "${CMAKE_SOURCE_DIR}/tests/tiruan-webview2/WebView2Loader.def")
set(PELANTO_TIRUAN_DIR "${CMAKE_BINARY_DIR}/tiruan-webview2")
set_target_properties(tiruan_webview2 PROPERTIES
    OUTPUT_NAME WebView2Loader PREFIX "" SUFFIX ".dll"
    RUNTIME_OUTPUT_DIRECTORY "${PELANTO_TIRUAN_DIR}" LIBRARY_OUTPUT_DIRECTORY "${PELANTO_TIRUAN_DIR}")
# The C form of every interface, for the SDK's and Windows' own alike.
target_compile_definitions(tiruan_webview2 PRIVATE CINTERFACE CONST_VTABLE)
target_include_directories(tiruan_webview2 SYSTEM PRIVATE
    "${CMAKE_SOURCE_DIR}/src/windows/aplikasi/kompat" "${PELANTO_WEBVIEW2_SDK}/include" "${PELANTO_JSON_INC}")
target_link_libraries(tiruan_webview2 PRIVATE ws2_32 ole32 user32 winspool)
target_link_options(tiruan_webview2 PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
# The copy follows every new build of the shell.
add_custom_command(OUTPUT "${PELANTO_TIRUAN_DIR}/pelanto-vuzoz.exe"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:pelanto-vuzoz>" "${PELANTO_TIRUAN_DIR}/pelanto-vuzoz.exe"
    DEPENDS pelanto-vuzoz "$<TARGET_FILE:pelanto-vuzoz>"
    VERBATIM)
add_custom_target(tiruan_program ALL DEPENDS "${PELANTO_TIRUAN_DIR}/pelanto-vuzoz.exe" tiruan_webview2)

# The end-to-end tests of the real program over the stand-in, under Wine in a virtual desktop
# of their own, with Chromium and a loopback HTTPS server that each test starts.
add_executable(pengamat_program tests/program/pengamat_program.cpp)
target_link_options(pengamat_program PRIVATE -municode)
target_link_libraries(pengamat_program PRIVATE user32 ws2_32 psapi)
# Launches of the shell together or one after another, for the rule of one program per session.
add_executable(pengamat_instans tests/program/pengamat_instans.cpp)
target_link_options(pengamat_instans PRIVATE -municode)
target_link_libraries(pengamat_instans PRIVATE user32)
find_program(NODE node REQUIRED)
# Two monitors need Wine without a virtual desktop, whose monitors are those of the prefix's
# default desktop: a prefix of their own, whose wineserver those tests end before and after.
set(PELANTO_WINEPREFIX_DUA_LAYAR "${CMAKE_BINARY_DIR}/wineprefix-dua-layar")
add_test(NAME wine_siap_dua_layar COMMAND "${CMAKE_SOURCE_DIR}/scripts/wine-siap" "${PELANTO_WINEPREFIX_DUA_LAYAR}")
set_tests_properties(wine_siap_dua_layar PROPERTIES FIXTURES_SETUP wine_dua_layar TIMEOUT 600)
set(PELANTO_PROGRAM_JSON "{\"wine_run\":\"${PELANTO_WINE_RUN}\",\"prefix\":\"${PELANTO_WINEPREFIX}\",\"exe\":\"${PELANTO_TIRUAN_DIR}/pelanto-vuzoz.exe\",\"pengamat\":\"$<TARGET_FILE:pengamat_program>\",\"pengamat_dialog\":\"$<TARGET_FILE:pengamat_dialog>\",\"pengamat_instans\":\"$<TARGET_FILE:pengamat_instans>\",\"prefix_dua_layar\":\"${PELANTO_WINEPREFIX_DUA_LAYAR}\"}")
add_test(NAME program_ujung
    COMMAND "${NODE}" --experimental-websocket --test --test-concurrency=1 "${CMAKE_SOURCE_DIR}/tests/program/"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
# The missing-runtime case reads the dialog with the same helper as the dialog test, in the
# same prefix: one virtual desktop at a time. The program and Chromium run for minutes, and (as
# seen here) Wine then does not take up CUPS queues that the headless host's printing tests
# add meanwhile: those tests never run beside these.
set_tests_properties(program_ujung PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 1500
    RESOURCE_LOCK "pelanto_layar;pelanto_antre_cups"
    ENVIRONMENT "PELANTO_PROGRAM=${PELANTO_PROGRAM_JSON};PELANTO_HEADLESS=[\"${PELANTO_WINE_RUN}\",\"${PELANTO_WINEPREFIX}\",\"$<TARGET_FILE:pelanto-vuzoz-headless>\"]")

# statusPrinter through the real program, in a network namespace that its runner makes (the
# emulator's private address exists only there); a prefix of that namespace's own.
add_test(NAME program_status_printer
    COMMAND "${NODE}" "${CMAKE_SOURCE_DIR}/tests/program/dalam_ruang.mjs" 10.78.0.2 9103
            "${CMAKE_SOURCE_DIR}/tests/program/status_printer_ujung.mjs"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(program_status_printer PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600 SKIP_RETURN_CODE 77
    RESOURCE_LOCK pelanto_layar ENVIRONMENT "PELANTO_PROGRAM=${PELANTO_PROGRAM_JSON}")

# The stand-in's own tests: a host that drives it as a program would, one command a line.
add_executable(tuan_rumah_tiruan tests/tiruan-webview2/uji/tuan_rumah.cpp)
set_target_properties(tuan_rumah_tiruan PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PELANTO_TIRUAN_DIR}")
target_include_directories(tuan_rumah_tiruan SYSTEM PRIVATE
    "${CMAKE_SOURCE_DIR}/src/windows/aplikasi/kompat" "${PELANTO_WEBVIEW2_SDK}/include" "${PELANTO_JSON_INC}")
target_link_libraries(tuan_rumah_tiruan PRIVATE ole32 user32)
add_dependencies(tuan_rumah_tiruan tiruan_webview2)
set(PELANTO_TIRUAN_UJI_JSON "{\"wine_run\":\"${PELANTO_WINE_RUN}\",\"prefix\":\"${PELANTO_WINEPREFIX}\",\"tuan_rumah\":\"$<TARGET_FILE:tuan_rumah_tiruan>\"}")
add_test(NAME tiruan_webview2
    COMMAND "${NODE}" --experimental-websocket --test --test-concurrency=1 "${CMAKE_SOURCE_DIR}/tests/tiruan-webview2/uji/"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
# Its print tests use CUPS queues of their own behind Wine's spooler.
set_tests_properties(tiruan_webview2 PROPERTIES FIXTURES_REQUIRED "wine;cups" TIMEOUT 600
    RESOURCE_LOCK pelanto_antre_cups ENVIRONMENT "PELANTO_TIRUAN=${PELANTO_TIRUAN_UJI_JSON}")

# cetakHtml through the real program: receipts drawn in its print view and read back from a
# CUPS raw queue (OCR, Chromium's own screenshot, the driver's PDF), then to the printer
# emulator over lan: in a network namespace of its runner's own.
add_test(NAME program_cetak_html
    COMMAND "${NODE}" --experimental-websocket --test "${CMAKE_SOURCE_DIR}/tests/program/cetak_html_ujung.mjs"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(program_cetak_html PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900
    RESOURCE_LOCK "pelanto_layar;pelanto_antre_cups" ENVIRONMENT "PELANTO_PROGRAM=${PELANTO_PROGRAM_JSON}")
# The same over a stand-in that refuses every DevTools call (a PC whose policy turns
# developer tools off): the other way of drawing.
add_test(NAME program_cetak_html_tanpa_devtools
    COMMAND "${NODE}" --experimental-websocket --test "${CMAKE_SOURCE_DIR}/tests/program/cetak_html_tanpa_devtools.mjs"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(program_cetak_html_tanpa_devtools PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600
    RESOURCE_LOCK "pelanto_layar;pelanto_antre_cups" ENVIRONMENT "PELANTO_PROGRAM=${PELANTO_PROGRAM_JSON}")
add_test(NAME program_cetak_html_lan
    COMMAND "${NODE}" "${CMAKE_SOURCE_DIR}/tests/program/dalam_ruang.mjs" 10.78.0.2 9103
            "${CMAKE_SOURCE_DIR}/tests/program/cetak_html_lan_ujung.mjs"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(program_cetak_html_lan PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600 SKIP_RETURN_CODE 77
    RESOURCE_LOCK pelanto_layar ENVIRONMENT "PELANTO_PROGRAM=${PELANTO_PROGRAM_JSON}")

# A shift of the real program (bridge calls of every command, navigations, recoveries) with its
# counters at the start, middle and end; run by hand in full, here a short form that fails on
# growth beyond noise.
add_test(NAME ukur_giliran
    COMMAND "${NODE}" --experimental-websocket "${CMAKE_SOURCE_DIR}/tests/program/ukur_giliran.mjs" 1400 10 2 --periksa
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(ukur_giliran PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900 RESOURCE_LOCK pelanto_layar SKIP_RETURN_CODE 77
    ENVIRONMENT "PELANTO_PROGRAM=${PELANTO_PROGRAM_JSON}")
set_property(TEST program_ujung program_status_printer program_cetak_html program_cetak_html_tanpa_devtools program_cetak_html_lan ukur_giliran APPEND PROPERTY ENVIRONMENT "${PELANTO_JAGA_LAYAR}")

# The customer's display: two monitors side by side (tests/program/dua_layar.mjs), and one.
add_test(NAME program_layar_pelanggan
    COMMAND "${NODE}" --experimental-websocket --test "${CMAKE_SOURCE_DIR}/tests/program/layar_pelanggan_ujung.mjs"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(program_layar_pelanggan PROPERTIES FIXTURES_REQUIRED "wine;wine_dua_layar" TIMEOUT 900
    RESOURCE_LOCK pelanto_layar ENVIRONMENT "PELANTO_PROGRAM=${PELANTO_PROGRAM_JSON}")
set_property(TEST program_layar_pelanggan APPEND PROPERTY ENVIRONMENT "${PELANTO_JAGA_LAYAR}")
