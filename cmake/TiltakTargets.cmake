# Shared helpers for the project's targets.

# One precompiled header for every target: the Qt headers are most of the compile time.
set(TILTAK_PCH_CORE <QtCore/QtCore> <QtSql/QtSql>)
set(TILTAK_PCH_WIDGETS <QtCore/QtCore> <QtSql/QtSql> <QtWidgets/QtWidgets>)

function(tiltak_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# A logic library: never links QtWidgets.
function(tiltak_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${TILTAK_PCH_CORE})
  tiltak_warnings(${name})
endfunction()

# A screen library: widgets bound to the logic libraries.
function(tiltak_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Gui ${ARG_LIBS})
  target_precompile_headers(${name} PRIVATE ${TILTAK_PCH_WIDGETS})
  tiltak_warnings(${name})
endfunction()

# A QtTest executable run by ctest on the offscreen platform.
function(tiltak_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets Qt6::Sql ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  # Qt's test macros carry the binary folder, so the header is shared per tests/ folder.
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(pch tiltak_test_pch_${folder})
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT ${CMAKE_SOURCE_DIR}/tests/testpch.cpp)
    target_link_libraries(${pch} PRIVATE Qt6::Test Qt6::Widgets Qt6::Sql)
    target_precompile_headers(${pch} PRIVATE ${TILTAK_PCH_WIDGETS} <QtTest/QtTest>)
    tiltak_warnings(${pch})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${pch})
  tiltak_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Oslo;LC_ALL=C.UTF-8;TILTAK_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 300)
endfunction()
