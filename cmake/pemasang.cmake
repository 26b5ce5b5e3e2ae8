# The per-user installer, pelanto-vuzoz-<version>-x64.msi, built by msitools' wixl from
# paket/pelanto-vuzoz.wxs with the shell and its loader DLL, and its tests under Wine.

find_program(PELANTO_WIXL wixl REQUIRED)
find_program(PELANTO_MSIBUILD msibuild REQUIRED)
set(PELANTO_WXS "${CMAKE_SOURCE_DIR}/paket/pelanto-vuzoz.wxs")

# The UpgradeCode, for the upgrade row that buat-msi writes itself.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PELANTO_WXS}")
file(STRINGS "${PELANTO_WXS}" _pelanto_kode_upgrade REGEX "<\\?define KodeUpgrade = ")
string(REGEX MATCH "[0-9A-Fa-f-]+\"\\?>" _pelanto_kode_upgrade "${_pelanto_kode_upgrade}")
string(REGEX REPLACE "\"\\?>$" "" PELANTO_KODE_UPGRADE "${_pelanto_kode_upgrade}")

# One script builds every MSI of this tree: the build's own here, and scripts/build's from the
# signed program files.
configure_file(paket/buat-msi.in "${CMAKE_BINARY_DIR}/buat-msi" @ONLY)
set(PELANTO_MSI "${CMAKE_BINARY_DIR}/${PELANTO_NAMA_PAKET}-${PELANTO_VERSI}-x64.msi")
add_custom_command(OUTPUT "${PELANTO_MSI}"
    COMMAND "${CMAKE_BINARY_DIR}/buat-msi" "$<TARGET_FILE_DIR:pelanto-vuzoz>" "${PELANTO_MSI}"
    DEPENDS pelanto-vuzoz "${PELANTO_WXS}" "${PELANTO_RC_IKON}" "${CMAKE_BINARY_DIR}/buat-msi"
    COMMENT "Building the installer ${PELANTO_NAMA_PAKET}-${PELANTO_VERSI}-x64.msi"
    VERBATIM)
add_custom_target(pemasang ALL DEPENDS "${PELANTO_MSI}")

# Tests of the installer, each in a fresh Wine prefix of its own under pemasang/ (never the
# build's shared prefix): a helper that reads back shortcuts, version resources and message
# boxes through Windows' own calls.
add_executable(periksa_pasang tests/pemasang/periksa_pasang.cpp)
target_link_options(periksa_pasang PRIVATE -municode)
target_link_libraries(periksa_pasang PRIVATE ole32 shell32 uuid version user32)
set(PELANTO_UJI_PEMASANG "${CMAKE_BINARY_DIR}/pemasang")
add_test(NAME pemasang_pasang_copot
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/pemasang/uji_pasang_copot.py" "${PELANTO_WINE_RUN}"
            "${PELANTO_UJI_PEMASANG}/pasang_copot" "${PELANTO_MSI}" "${PELANTO_VERSI}"
            "$<TARGET_FILE_DIR:pelanto-vuzoz>" "${PELANTO_RC_IKON}" "$<TARGET_FILE:periksa_pasang>"
            "$<TARGET_FILE:pengamat_dialog>")
set_tests_properties(pemasang_pasang_copot PROPERTIES TIMEOUT 600)
add_test(NAME pemasang_runtime
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/pemasang/uji_runtime.py" "${PELANTO_WINE_RUN}"
            "${PELANTO_UJI_PEMASANG}/runtime" "${PELANTO_MSI}" "$<TARGET_FILE:periksa_pasang>"
            "${PELANTO_ALAMAT_UNDUH_WEBVIEW2}")
set_tests_properties(pemasang_runtime PROPERTIES TIMEOUT 600)

# Upgrades and downgrades need a newer package of the same tree: one more build, of the shell
# and the MSI only, with the version raised, in a build directory inside this one.
math(EXPR _pelanto_patch_baru "${PELANTO_VERSI_PATCH} + 1")
set(PELANTO_VERSI_BARU "${PELANTO_VERSI_MAYOR}.${PELANTO_VERSI_MINOR}.${_pelanto_patch_baru}")
set(PELANTO_BANGUN_BARU "${PELANTO_UJI_PEMASANG}/versi-${PELANTO_VERSI_BARU}")
add_test(NAME pemasang_bangun_versi_baru
    COMMAND "${CMAKE_SOURCE_DIR}/tests/pemasang/bangun-versi" "${CMAKE_SOURCE_DIR}" "${PELANTO_BANGUN_BARU}"
            "${PELANTO_VERSI_BARU}" "${CMAKE_TOOLCHAIN_FILE}")
set_tests_properties(pemasang_bangun_versi_baru PROPERTIES FIXTURES_SETUP pemasang_versi_baru TIMEOUT 1800)
add_test(NAME pemasang_naik_versi
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/pemasang/uji_naik_versi.py" "${PELANTO_WINE_RUN}"
            "${PELANTO_UJI_PEMASANG}/naik_versi" "${PELANTO_MSI}" "${PELANTO_VERSI}"
            "${PELANTO_BANGUN_BARU}/${PELANTO_NAMA_PAKET}-${PELANTO_VERSI_BARU}-x64.msi" "${PELANTO_VERSI_BARU}"
            "$<TARGET_FILE:periksa_pasang>" "$<TARGET_FILE:pelanto-vuzoz-headless>"
            "${CMAKE_BINARY_DIR}/buat-msi" "$<TARGET_FILE_DIR:pelanto-vuzoz>")
set_tests_properties(pemasang_naik_versi PROPERTIES FIXTURES_REQUIRED pemasang_versi_baru TIMEOUT 600)
set_property(TEST pemasang_pasang_copot pemasang_runtime pemasang_naik_versi APPEND PROPERTY ENVIRONMENT
    "${PELANTO_JAGA_LAYAR}")

# Signing, through scripts/build's installer step, with a certificate made in the test.
add_test(NAME pemasang_tanda_tangan
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/pemasang/uji_tanda_tangan.py" "${CMAKE_SOURCE_DIR}"
            "${CMAKE_BINARY_DIR}" "${PELANTO_UJI_PEMASANG}/tanda_tangan")
set_tests_properties(pemasang_tanda_tangan PROPERTIES TIMEOUT 300)

# The installer's figures (size; install, upgrade and uninstall times under Wine), printed by a
# script run by hand with more rounds; one round here keeps it working.
add_test(NAME pemasang_ukur
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/pemasang/ukur_pemasang.py" "${PELANTO_WINE_RUN}"
            "${PELANTO_UJI_PEMASANG}/ukur" "${PELANTO_MSI}"
            "${PELANTO_BANGUN_BARU}/${PELANTO_NAMA_PAKET}-${PELANTO_VERSI_BARU}-x64.msi" 1)
set_tests_properties(pemasang_ukur PROPERTIES FIXTURES_REQUIRED pemasang_versi_baru TIMEOUT 300)
