# Windows build (mingw-w64): the program, the simulated companions and the tests run under Wine.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# One self-contained file per program: no libgcc/libstdc++/winpthread DLLs beside it.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

file(GLOB WIN32_BACKEND_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp)
list(REMOVE_ITEM WIN32_BACKEND_SOURCES ${SOCKET_SOURCE})  # in the core
add_library(bridge_win32_backend STATIC ${WIN32_BACKEND_SOURCES})
target_link_libraries(bridge_win32_backend PUBLIC bridge_core
    comctl32 comdlg32 shell32 shlwapi user32 gdi32 ole32 uuid)

enable_language(RC)
add_executable(FldigiTorvel WIN32 src/entry/win_main.cpp res/FldigiTorvel.rc)
target_link_libraries(FldigiTorvel PRIVATE bridge_win32_backend)
target_link_options(FldigiTorvel PRIVATE -municode)

# GoogleTest compiled from Debian's sources, not copied into the tree.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

enable_testing()
file(GLOB SIM_DIRS CONFIGURE_DEPENDS sim/*/CMakeLists.txt)
foreach(sim ${SIM_DIRS})
    get_filename_component(dir ${sim} DIRECTORY)
    add_subdirectory(${dir})
endforeach()

# Keeps Wine's desktop process from ending between test programs (scripts/wine-env.sh).
add_executable(desktop-keeper WIN32 tests/wine/desktop_keeper.cpp)
target_link_options(desktop-keeper PRIVATE -municode)

# Unit tests of the Win32 backend and the core on Windows: one program, run under Wine.
file(GLOB WIN_TESTS CONFIGURE_DEPENDS tests/win/*.cpp)
add_executable(win_tests ${WIN_TESTS})
target_link_libraries(win_tests PRIVATE bridge_win32_backend fldigi_wire xmlrpc_test_calls gtest gmock gtest_main)
target_include_directories(win_tests PRIVATE tests)
add_test(NAME win_tests COMMAND win_tests)
set_tests_properties(win_tests PROPERTIES TIMEOUT 600)

# End-to-end drivers: each file is one program that starts the real exe and the
# simulators and drives them from outside, as a user's tools would.
file(GLOB E2E_TESTS CONFIGURE_DEPENDS tests/e2e/*_test.cpp)
file(GLOB E2E_SUPPORT CONFIGURE_DEPENDS tests/e2e/support/*.cpp)
add_library(e2e_support STATIC ${E2E_SUPPORT})
# Windows' imaging component writes the screenshots as PNG files.
target_link_libraries(e2e_support PUBLIC bridge_win32_backend xmlrpc_test_calls gtest windowscodecs ole32 uuid)
target_include_directories(e2e_support PUBLIC tests)
# The drivers that end fldigi run against fldigis of their own (below).
set(OWN_FLDIGI_E2E real_fldigi_qso_test)
foreach(src ${E2E_TESTS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE e2e_support gtest gmock gtest_main)
    add_dependencies(${name} FldigiTorvel)
    if(NOT name IN_LIST OWN_FLDIGI_E2E)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)
    endif()
endforeach()

# The drivers named real_fldigi_* talk to Debian's fldigi, which a fixture starts once for
# them (scripts/real-fldigi.sh). The simulators of the other drivers take port 7362 too, so
# fldigi starts only after those have run.
file(GLOB REAL_FLDIGI_E2E CONFIGURE_DEPENDS tests/e2e/real_fldigi_*_test.cpp)
set(REAL_FLDIGI_STATE ${CMAKE_BINARY_DIR}/real-fldigi)
add_test(NAME real_fldigi_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/real-fldigi.sh start ${REAL_FLDIGI_STATE})
add_test(NAME real_fldigi_stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/real-fldigi.sh stop ${REAL_FLDIGI_STATE})
set(real_fldigi_users)
set(other_e2e_tests)
foreach(src ${E2E_TESTS})
    get_filename_component(name ${src} NAME_WE)
    if(name IN_LIST OWN_FLDIGI_E2E)
        continue()
    endif()
    if(src IN_LIST REAL_FLDIGI_E2E)
        list(APPEND real_fldigi_users ${name})
    else()
        list(APPEND other_e2e_tests ${name})
    endif()
endforeach()
set_tests_properties(real_fldigi_start PROPERTIES FIXTURES_SETUP real_fldigi TIMEOUT 60
    DEPENDS "${other_e2e_tests}")
set_tests_properties(real_fldigi_stop PROPERTIES FIXTURES_CLEANUP real_fldigi TIMEOUT 30)
# Wine's sound driver plays into and records from fldigi's sound server. They run
# alone: with other tests busy beside them, the sound stutters and fldigi decodes
# rubbish now and then.
set_tests_properties(${real_fldigi_users} PROPERTIES FIXTURES_REQUIRED real_fldigi
    ENVIRONMENT PULSE_SERVER=unix:${REAL_FLDIGI_STATE}/pulse/native TIMEOUT 300
    RUN_SERIAL TRUE)
foreach(name ${real_fldigi_users})
    target_link_libraries(${name} PRIVATE winmm)
endforeach()
set_tests_properties(real_fldigi_start real_fldigi_stop ${real_fldigi_users} PROPERTIES
    RESOURCE_LOCK port_7362)

# real_fldigi_qso_test runs twice, each time against a fldigi of its own that it ends:
# "Clear log fields on save" off, then on. Each fldigi starts once the one before has gone.
set(previous_stop real_fldigi_stop)
foreach(variant kept cleared)
    set(state ${CMAKE_BINARY_DIR}/real-fldigi-qso-${variant})
    set(option)
    if(variant STREQUAL cleared)
        set(option --clear-on-save)
    endif()
    set(run real_fldigi_qso_${variant})
    add_test(NAME ${run}_start COMMAND ${CMAKE_SOURCE_DIR}/scripts/real-fldigi.sh start ${state} ${option})
    add_test(NAME ${run}_stop COMMAND ${CMAKE_SOURCE_DIR}/scripts/real-fldigi.sh stop ${state})
    add_test(NAME ${run} COMMAND real_fldigi_qso_test)
    set_tests_properties(${run}_start PROPERTIES FIXTURES_SETUP ${run} TIMEOUT 60
        DEPENDS "${previous_stop}")
    set_tests_properties(${run}_stop PROPERTIES FIXTURES_CLEANUP ${run} TIMEOUT 30)
    set_tests_properties(${run} PROPERTIES FIXTURES_REQUIRED ${run} TIMEOUT 300 RUN_SERIAL TRUE)
    set_tests_properties(${run}_start ${run}_stop ${run} PROPERTIES RESOURCE_LOCK port_7362)
    set(previous_stop ${run}_stop)
endforeach()

file(GLOB WIN_BENCHES CONFIGURE_DEPENDS bench/win_*.cpp)
foreach(src ${WIN_BENCHES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE bridge_win32_backend xmlrpc_test_calls)
endforeach()
target_link_libraries(win_call PRIVATE fldigi_wire)  # its loopback server speaks like Fldigi
