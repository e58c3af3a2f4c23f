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
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" folder "${folder}")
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

# A source folder: its *.cpp form the logic library tiltak_<folder>, its
# ui/*.cpp the screen library tiltak_<folder>_ui. DEPENDS names the folders it
# builds on; their libraries (and screen libraries) are linked.
function(tiltak_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS" ${ARGN})
  # Headers are listed too, so moc sees a new Q_OBJECT header on the next build.
  file(GLOB logic_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  set(logic_deps)
  set(ui_deps)
  foreach(dep IN LISTS ARG_DEPENDS)
    list(APPEND logic_deps tiltak_${dep})
    if(TARGET tiltak_${dep}_ui)
      list(APPEND ui_deps tiltak_${dep}_ui)
    endif()
  endforeach()
  if(logic_sources)
    tiltak_logic_library(tiltak_${folder} SOURCES ${logic_sources} LIBS ${logic_deps} ${ARG_LIBS})
  else()
    add_library(tiltak_${folder} INTERFACE)
    target_link_libraries(tiltak_${folder} INTERFACE ${logic_deps})
  endif()
  if(ui_sources)
    tiltak_ui_library(tiltak_${folder}_ui SOURCES ${ui_sources} LIBS tiltak_${folder} ${ui_deps})
  endif()
endfunction()

# A tests/ folder: every tst_*.cpp is one test executable linked to LIBS;
# other *.cpp files there are shared fixtures compiled into each.
function(tiltak_test_folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(fixtures ${all})
  if(tests)
    list(REMOVE_ITEM fixtures ${tests})
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    tiltak_test(${name} SOURCES ${src} ${fixtures} LIBS ${ARG_LIBS})
  endforeach()
endfunction()
