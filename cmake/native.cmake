# The native build: the core's tests and benchmarks on the host; with PELANTO_FUZZ (the
# `fuzz` preset, clang) the libFuzzer targets instead.
if(PELANTO_FUZZ)
    file(GLOB PELANTO_FUZZ_SUMBER CONFIGURE_DEPENDS fuzz/*.cpp)
    foreach(sumber IN LISTS PELANTO_FUZZ_SUMBER)
        get_filename_component(nama "${sumber}" NAME_WE)
        add_executable(${nama} "${sumber}")
        target_link_libraries(${nama} PRIVATE pelanto_inti)
        target_link_options(${nama} PRIVATE -fsanitize=fuzzer)
        add_test(NAME ${nama} COMMAND ${nama} -runs=300000 -max_total_time=60 -seed=1)
    endforeach()
    return()
endif()

find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB PELANTO_UJI_NATIVE CONFIGURE_DEPENDS tests/native/*.cpp)
add_executable(uji_inti ${PELANTO_UJI_NATIVE})
target_link_libraries(uji_inti PRIVATE pelanto_inti GTest::gtest GTest::gmock GTest::gtest_main)
target_include_directories(uji_inti PRIVATE tests/native)
gtest_discover_tests(uji_inti DISCOVERY_TIMEOUT 60)

find_package(benchmark REQUIRED)
file(GLOB PELANTO_BENCH CONFIGURE_DEPENDS bench/*.cpp)
foreach(sumber IN LISTS PELANTO_BENCH)
    get_filename_component(nama "${sumber}" NAME_WE)
    add_executable(${nama} "${sumber}")
    target_link_libraries(${nama} PRIVATE pelanto_inti benchmark::benchmark)
    # A short run keeps every benchmark working; the figures come from full runs by hand.
    add_test(NAME bench_${nama} COMMAND ${nama} --benchmark_min_time=0.01)
endforeach()

# The Base64 benchmark compares the strict decoder with OpenSSL's; nothing else links OpenSSL.
if(TARGET bench_base64)
    find_package(OpenSSL REQUIRED COMPONENTS Crypto)
    target_link_libraries(bench_base64 PRIVATE OpenSSL::Crypto)
endif()

# The figure of the receipt's black and white on a real drawing (tests/gambar/gambar_struk.mjs,
# run by hand).
add_executable(hitam_putih_pgm tests/gambar/hitam_putih_pgm.cpp)
target_link_libraries(hitam_putih_pgm PRIVATE pelanto_inti)
