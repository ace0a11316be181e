# Windows build (mingw-w64): the program, the simulated companions and the tests run under Wine.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# One self-contained file per program: no libgcc/libstdc++/winpthread DLLs beside it.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

file(GLOB WIN32_BACKEND_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp)
add_library(bridge_win32_backend STATIC ${WIN32_BACKEND_SOURCES})
target_link_libraries(bridge_win32_backend PUBLIC bridge_core
    comctl32 comdlg32 shell32 shlwapi user32 gdi32 ws2_32 ole32 uuid)
# The core calls free functions of the backend (platform::TcpConnect): a cycle of static
# libraries, which CMake resolves by repeating them on the link line.
target_link_libraries(bridge_core PUBLIC bridge_win32_backend)

enable_language(RC)
add_executable(FldigiTorvel WIN32 src/platform/win32/entry/win_main.cpp res/FldigiTorvel.rc)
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

# Unit tests of the Win32 backend and the core on Windows: one program, run under Wine.
file(GLOB WIN_TESTS CONFIGURE_DEPENDS tests/win/*.cpp)
if(WIN_TESTS)
    add_executable(win_tests ${WIN_TESTS})
    target_link_libraries(win_tests PRIVATE bridge_win32_backend gtest gmock gtest_main)
    target_include_directories(win_tests PRIVATE tests)
    add_test(NAME win_tests COMMAND win_tests)
    set_tests_properties(win_tests PROPERTIES TIMEOUT 600)
endif()

# End-to-end drivers: each file is one program that starts the real exe and the
# simulators and drives them from outside, as a user's tools would.
file(GLOB E2E_TESTS CONFIGURE_DEPENDS tests/e2e/*_test.cpp)
file(GLOB E2E_SUPPORT CONFIGURE_DEPENDS tests/e2e/support/*.cpp)
if(E2E_TESTS)
    if(E2E_SUPPORT)
        add_library(e2e_support STATIC ${E2E_SUPPORT})
        target_link_libraries(e2e_support PUBLIC bridge_win32_backend gtest)
        target_include_directories(e2e_support PUBLIC tests)
    else()
        add_library(e2e_support INTERFACE)
        target_link_libraries(e2e_support INTERFACE bridge_win32_backend gtest)
        target_include_directories(e2e_support INTERFACE tests)
    endif()
endif()
foreach(src ${E2E_TESTS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE e2e_support gtest gmock gtest_main)
    add_dependencies(${name} FldigiTorvel)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 RUN_SERIAL TRUE)
endforeach()

file(GLOB WIN_BENCHES CONFIGURE_DEPENDS bench/win_*.cpp)
foreach(src ${WIN_BENCHES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE bridge_win32_backend)
endforeach()
