# The tests that take 10 s or more carry the label `lama`: scripts/test runs them once
# (`ctest -L lama`), and every other test three times in a row (`ctest -LE lama --repeat
# until-fail:3`), so that a test whose outcome depends on scheduling or load fails before it
# lands. The times are of one run each (ctest -j1) on the 2-core machine while other builds
# ran; those without one were not timed, and take minutes. A test that comes to take 10 s or
# more joins this list. Every native test takes under 2 s, the Wine programs not listed here
# under 8 s (catatan_windows_test 7.6 s, penyimpanan_windows_test 6.1 s, ukur_buka_laci 5.2 s).
set(PELANTO_UJI_LAMA
    # libFuzzer, up to 300,000 runs or 60 s each from a fixed seed: a second run repeats the first.
    fuzz_baris_catatan fuzz_base64 fuzz_opsi_cetak_html fuzz_printer_id fuzz_status_escpos
    # The window host and the built program under Wine.
    uji_aplikasi                  # 21 s
    aplikasi_dialog_runtime       # 27 s
    # The installer: each installs, upgrades or builds another version under Wine.
    pemasang_pasang_copot         # 42 s
    pemasang_runtime              # 56 s
    pemasang_bangun_versi_baru    # a whole second build: minutes
    pemasang_naik_versi pemasang_tanda_tangan pemasang_ukur
    # Chromium and the real program over the stand-in, in virtual desktops.
    program_ujung program_status_printer tiruan_webview2 program_cetak_html program_cetak_html_lan
    program_cetak_html_tanpa_devtools
    program_layar_pelanggan       # 27 s, two monitors from Xephyr
    ukur_giliran                  # 99 s
    # node's test runner over the headless host and Chromium.
    js_headless js_browser
    # Wine programs.
    penyimpanan_tahan_test        # 20 s
    printer_windows_test          # 14 s
    printer_batas_waktu_jaringan  # 35 s
    ukur_status_printer           # 28 s
    ukur_tunggu_laci              # 10 s
    ukur_port_com                 # the 9,600-baud receipt alone takes 2 s in its short run
)
foreach(uji IN LISTS PELANTO_UJI_LAMA)
    if(TEST ${uji})
        set_property(TEST ${uji} APPEND PROPERTY LABELS lama)
    endif()
endforeach()
