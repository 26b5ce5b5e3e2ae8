# The Windows build: the seams, the window host, the headless host and their tests, run
# under Wine by CTest.
set(PELANTO_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(PELANTO_WINE_RUN "${CMAKE_SOURCE_DIR}/scripts/wine-run")
set(CMAKE_CROSSCOMPILING_EMULATOR "${PELANTO_WINE_RUN};${PELANTO_WINEPREFIX}")

# Link everything statically: the programs import only Windows DLLs (and, for the shell,
# WebView2Loader.dll).
add_link_options(-static -static-libgcc -static-libstdc++)
# Size (the installer stays under 500 KB): code built for size rather than speed (nothing in
# the shell is bound by the CPU: it waits on the web view, the printer and the disk), every
# function and object in a section of its own, and the sections nothing refers to dropped at
# the link, also from the runtime's and Windows' import libraries. scripts/peta-aplikasi shows
# where the bytes of the program come from.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)

# The Windows seams and the window host.
file(GLOB PELANTO_WINDOWS_SUMBER CONFIGURE_DEPENDS src/windows/*.cpp)
add_library(pelanto_windows STATIC ${PELANTO_WINDOWS_SUMBER})
target_link_libraries(pelanto_windows PUBLIC pelanto_inti bcrypt crypt32 shell32 ole32 winspool ws2_32 comctl32
    shlwapi uuid user32 shcore setupapi)

file(GLOB PELANTO_HEADLESS_SUMBER CONFIGURE_DEPENDS src/headless/*.cpp)
add_executable(pelanto-vuzoz-headless ${PELANTO_HEADLESS_SUMBER})
target_link_libraries(pelanto-vuzoz-headless PRIVATE pelanto_windows)

if(EXISTS "${CMAKE_SOURCE_DIR}/cmake/aplikasi.cmake")
    include(cmake/aplikasi.cmake)
endif()

# GoogleTest, built from Debian's sources with the cross compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

# Wine starts once, persistently, before every test that needs it; without that each test
# pays for a wineserver start and some hang.
add_test(NAME wine_siap COMMAND "${CMAKE_SOURCE_DIR}/scripts/wine-siap" "${PELANTO_WINEPREFIX}")
set_tests_properties(wine_siap PROPERTIES FIXTURES_SETUP wine)

file(GLOB PELANTO_UJI_WINDOWS CONFIGURE_DEPENDS tests/windows/*_test.cpp)
foreach(sumber IN LISTS PELANTO_UJI_WINDOWS)
    get_filename_component(nama "${sumber}" NAME_WE)
    add_executable(${nama} "${sumber}")
    target_link_libraries(${nama} PRIVATE pelanto_windows GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${nama} PRIVATE tests/windows)
    add_test(NAME ${nama} COMMAND ${nama})
    set_tests_properties(${nama} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
endforeach()

# The log's clock is checked in a zone with a half-hour offset, which Wine takes from TZ.
set_property(TEST catatan_windows_test APPEND PROPERTY ENVIRONMENT "TZ=Asia/Kolkata")

# Tests written in JavaScript drive the headless host under Wine.
set(PELANTO_HEADLESS_ARGV "[\"${PELANTO_WINE_RUN}\",\"${PELANTO_WINEPREFIX}\",\"$<TARGET_FILE:pelanto-vuzoz-headless>\"]")
find_program(NODE node REQUIRED)
foreach(folder headless browser)
    if(EXISTS "${CMAKE_SOURCE_DIR}/tests/${folder}")
        add_test(NAME js_${folder} COMMAND "${NODE}" --test "${CMAKE_SOURCE_DIR}/tests/${folder}/"
            WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
        set_tests_properties(js_${folder} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900
            ENVIRONMENT "PELANTO_HEADLESS=${PELANTO_HEADLESS_ARGV}")
    endif()
endforeach()

# Programs that print a figure measured under Wine (run by hand; a short run keeps each working).
file(GLOB PELANTO_BENCH_WINDOWS CONFIGURE_DEPENDS bench/windows/*.cpp)
foreach(sumber IN LISTS PELANTO_BENCH_WINDOWS)
    get_filename_component(nama "${sumber}" NAME_WE)
    add_executable(${nama} "${sumber}")
    target_link_libraries(${nama} PRIVATE pelanto_windows)
    # A figure of a test's own run takes that run from the tests' helpers.
    target_include_directories(${nama} PRIVATE tests/windows)
    add_test(NAME ${nama} COMMAND ${nama} --singkat)
    set_tests_properties(${nama} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300)
endforeach()

# Printing under Wine. The CUPS server that Wine's spooler reads (scripts/cups-uji) runs for
# the printing tests; the latency program gets a queue and a port of this build directory's
# own. The connect time-out runs in a network namespace that its script makes.
string(MD5 _pelanto_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_pelanto_hash}" 0 8 _pelanto_hash)
math(EXPR PELANTO_UKUR_PORT "20000 + 0x${_pelanto_hash} % 20000")
set(PELANTO_UKUR_ANTRE "pelanto_ukur_${_pelanto_hash}")
add_test(NAME cups_siap COMMAND "${CMAKE_SOURCE_DIR}/scripts/cups-uji" siap ${PELANTO_UKUR_ANTRE} ${PELANTO_UKUR_PORT})
set_tests_properties(cups_siap PROPERTIES FIXTURES_SETUP cups)
add_test(NAME cups_selesai COMMAND "${CMAKE_SOURCE_DIR}/scripts/cups-uji" hapus ${PELANTO_UKUR_ANTRE})
set_tests_properties(cups_selesai PROPERTIES FIXTURES_CLEANUP cups)
foreach(uji js_headless ukur_cetak_spooler program_ujung program_cetak_html)
    if(TEST ${uji})
        set_property(TEST ${uji} APPEND PROPERTY FIXTURES_REQUIRED cups)
    endif()
endforeach()
# A Wine process reads the printers from CUPS when it loads the spooler's DLL only if no other
# process of the prefix has it loaded at that moment (the first holds a named mutex; later ones
# take the list as it is). So a queue made while any spooler user of the shared prefix runs is
# invisible to programs started after it (measured: a headless host started while another
# lived did not list the new queue; one started after it had ended did). Every test that runs
# spooler users in the shared prefix, or makes queues for it, takes this lock: one at a time.
foreach(uji js_headless js_browser printer_windows_test ukur_cetak_spooler aplikasi_dialog_runtime ukur_giliran)
    if(TEST ${uji})
        set_property(TEST ${uji} APPEND PROPERTY RESOURCE_LOCK pelanto_antre_cups)
    endif()
endforeach()
if(TEST ukur_cetak_spooler)
    set_property(TEST ukur_cetak_spooler APPEND PROPERTY ENVIRONMENT
        "PELANTO_UKUR_ANTRE=${PELANTO_UKUR_ANTRE}" "PELANTO_UKUR_PORT=${PELANTO_UKUR_PORT}")
endif()
if(TARGET printer_windows_test)
    add_test(NAME printer_batas_waktu_jaringan
        COMMAND "${CMAKE_SOURCE_DIR}/tests/windows/batas-waktu-jaringan" "${CMAKE_BINARY_DIR}"
                "$<TARGET_FILE:printer_windows_test>")
    set_tests_properties(printer_batas_waktu_jaringan PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# The figures of status_printer against the printer emulator, in a network namespace the
# script makes (run by hand with 200 calls; a short run keeps it working).
add_test(NAME ukur_status_printer
    COMMAND "${NODE}" "${CMAKE_SOURCE_DIR}/tests/headless/ukur_status_printer.mjs" 20
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(ukur_status_printer PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "PELANTO_HEADLESS=${PELANTO_HEADLESS_ARGV}")

# The figures of buka_laci against the printer emulator (run by hand with 100 calls; a short
# run keeps it working).
add_test(NAME ukur_buka_laci
    COMMAND "${NODE}" "${CMAKE_SOURCE_DIR}/tests/headless/ukur_buka_laci.mjs" 5
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(ukur_buka_laci PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "PELANTO_HEADLESS=${PELANTO_HEADLESS_ARGV}")

# The figure of tunggu_laci_tertutup against the printer emulator: the drawer's close to the
# answer (run by hand with 50 waits; a short run keeps it working).
add_test(NAME ukur_tunggu_laci
    COMMAND "${NODE}" "${CMAKE_SOURCE_DIR}/tests/headless/ukur_tunggu_laci.mjs" 3
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(ukur_tunggu_laci PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "PELANTO_HEADLESS=${PELANTO_HEADLESS_ARGV}")

# The figures of a COM-port printer (a pseudo-terminal as the port, the emulator reading at the
# line's pace): a receipt at 115,200 and 9,600 baud against the line's own time, and
# status_printer's median (run by hand in full; a short run keeps it working).
add_test(NAME ukur_port_com
    COMMAND "${NODE}" "${CMAKE_SOURCE_DIR}/tests/headless/ukur_port_com.mjs" 5 --singkat
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(ukur_port_com PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "PELANTO_HEADLESS=${PELANTO_HEADLESS_ARGV}")
