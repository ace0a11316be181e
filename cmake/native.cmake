# Native Linux build: the portable core, the in-memory and POSIX backends, and their tests.
file(GLOB POSIX_SOURCES CONFIGURE_DEPENDS src/platform/posix/*.cpp src/platform/memory/*.cpp)
list(REMOVE_ITEM POSIX_SOURCES ${SOCKET_SOURCE})  # in the core
add_library(bridge_native_backends STATIC ${POSIX_SOURCES})
target_link_libraries(bridge_native_backends PUBLIC bridge_core)

if(BRIDGE_FUZZ)
    file(GLOB FUZZ_TARGETS CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
    foreach(src ${FUZZ_TARGETS})
        get_filename_component(name ${src} NAME_WE)
        add_executable(${name} ${src})
        target_link_libraries(${name} PRIVATE bridge_native_backends)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    endforeach()
    return()
endif()

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB NATIVE_TESTS CONFIGURE_DEPENDS tests/native/*.cpp)
add_executable(native_tests ${NATIVE_TESTS})
target_link_libraries(native_tests PRIVATE bridge_native_backends fldigi_wire xmlrpc_test_calls GTest::gtest GTest::gmock GTest::gtest_main)
target_include_directories(native_tests PRIVATE tests)
gtest_discover_tests(native_tests DISCOVERY_MODE PRE_TEST)

# The bridge's Fldigi operations against the real fldigi: one fldigi per ctest run, started
# and stopped by a fixture, alone on port 7362.
add_executable(real_fldigi_tests tests/integration/real_fldigi_test.cpp)
target_link_libraries(real_fldigi_tests PRIVATE bridge_native_backends xmlrpc_test_calls GTest::gtest GTest::gmock GTest::gtest_main)
target_include_directories(real_fldigi_tests PRIVATE tests)
set(REAL_FLDIGI_STATE ${CMAKE_BINARY_DIR}/real-fldigi)
add_test(NAME real_fldigi_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/real-fldigi.sh start ${REAL_FLDIGI_STATE})
add_test(NAME real_fldigi_stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/real-fldigi.sh stop ${REAL_FLDIGI_STATE})
add_test(NAME real_fldigi_tests COMMAND real_fldigi_tests)
set_tests_properties(real_fldigi_start PROPERTIES FIXTURES_SETUP real_fldigi TIMEOUT 60)
set_tests_properties(real_fldigi_stop PROPERTIES FIXTURES_CLEANUP real_fldigi TIMEOUT 30)
set_tests_properties(real_fldigi_tests PROPERTIES FIXTURES_REQUIRED real_fldigi TIMEOUT 120
    ENVIRONMENT PULSE_SERVER=unix:${REAL_FLDIGI_STATE}/pulse/native)
set_tests_properties(real_fldigi_start real_fldigi_stop real_fldigi_tests PROPERTIES RESOURCE_LOCK port_7362)

find_package(benchmark QUIET)
file(GLOB NATIVE_BENCHES CONFIGURE_DEPENDS bench/native_*.cpp)
if(benchmark_FOUND AND NATIVE_BENCHES)
    add_executable(native_bench ${NATIVE_BENCHES})
    target_link_libraries(native_bench PRIVATE bridge_native_backends benchmark::benchmark_main)
endif()
