# Shared helpers for the project's targets.

# Three precompiled headers, each built once and reused by every target of its
# kind: the Qt classes the code actually uses, not whole modules. A header
# used in only a file or two stays out: it is cheaper to parse there than to
# carry in every compile.
set(TILTAK_PCH_LOGIC
  <memory> <optional> <functional> <utility> <algorithm>
  <QString> <QStringList> <QList> <QVariant> <QVariantMap> <QHash> <QSet> <QMap>
  <QDate> <QDateTime> <QTime> <QLocale> <QRegularExpression>
  <QFile> <QFileInfo> <QDir> <QTextStream> <QObject> <QCoreApplication>
  <QAbstractTableModel> <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>)
set(TILTAK_PCH_SCREENS ${TILTAK_PCH_LOGIC}
  <QWidget> <QApplication> <QLabel> <QLineEdit> <QPushButton> <QToolButton>
  <QComboBox> <QCheckBox> <QPlainTextEdit> <QGroupBox> <QTabWidget> <QStackedWidget>
  <QVBoxLayout> <QHBoxLayout> <QFormLayout> <QGridLayout> <QHeaderView> <QTableView>
  <QDialog> <QMenu> <QAction> <QTimer> <QPointer> <QPainter> <QKeyEvent>
  <QStyle> <QStyledItemDelegate>)
# Tests: QtTest on top of the screens' headers.
set(TILTAK_PCH_TESTS <QtTest/QtTest> ${TILTAK_PCH_SCREENS})

# QtTest without the two defines Qt6::Test adds to every user
# (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR): they hold absolute folder
# names, which would give every tests/ folder its own precompiled header and
# every clone its own cache entries. Nothing here uses QFINDTESTDATA, the only
# reader of those two.
add_library(tiltak_qttest INTERFACE)
target_link_libraries(tiltak_qttest INTERFACE $<TARGET_LINKER_FILE:Qt6::Test> Qt6::Core)
target_include_directories(tiltak_qttest SYSTEM INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(tiltak_qttest INTERFACE QT_TESTLIB_LIB)

function(tiltak_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# The target that owns the precompiled header of a kind (LOGIC, SCREENS,
# TESTS); made on first use. It links the union of the Qt modules of its
# kind: the defines those add are not tested by the headers it holds, so any
# target of the kind can reuse it.
function(tiltak_pch_owner kind out)
  set(owner tiltak_pch_${kind})
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pchanker.cpp)
    target_link_libraries(${owner} PRIVATE Qt6::Core Qt6::Gui Qt6::Sql)
    if(NOT kind STREQUAL "LOGIC")
      target_link_libraries(${owner} PRIVATE Qt6::Widgets)
    endif()
    if(kind STREQUAL "TESTS")
      target_link_libraries(${owner} PRIVATE tiltak_qttest)
    endif()
    target_precompile_headers(${owner} PRIVATE ${TILTAK_PCH_${kind}})
    if(TILTAK_CCACHE)
      set_target_properties(${owner} PROPERTIES CXX_COMPILER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/pchstarter.sh;${TILTAK_CCACHE}")
    endif()
    tiltak_warnings(${owner})
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

# Gives a target the precompiled header of its kind. The unit moc makes for
# the target's headers gets it only when some header has a Q_OBJECT to
# compile; an empty unit is not worth loading it for.
function(tiltak_use_pch target kind)
  tiltak_pch_owner(${kind} owner)
  target_precompile_headers(${target} REUSE_FROM ${owner})
  get_target_property(sources ${target} SOURCES)
  set(moc_headers FALSE)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.h$")
      file(STRINGS ${src} hits REGEX "Q_OBJECT|Q_GADGET" LIMIT_COUNT 1)
      if(hits)
        set(moc_headers TRUE)
        break()
      endif()
    endif()
  endforeach()
  if(NOT moc_headers)
    get_target_property(bindir ${target} BINARY_DIR)
    set_source_files_properties(${bindir}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# A logic library: never links QtWidgets.
function(tiltak_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Sql ${ARG_LIBS})
  tiltak_use_pch(${name} LOGIC)
  tiltak_warnings(${name})
endfunction()

# A screen library: widgets bound to the logic libraries.
function(tiltak_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Gui ${ARG_LIBS})
  tiltak_use_pch(${name} SCREENS)
  tiltak_warnings(${name})
endfunction()

# A QtTest executable run by ctest on the offscreen platform.
function(tiltak_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tiltak_qttest Qt6::Widgets Qt6::Sql ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  tiltak_use_pch(${name} TESTS)
  tiltak_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Oslo;LC_ALL=C.UTF-8;TILTAK_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 300)
endfunction()

# A source folder: its *.cpp form the logic library tiltak_<folder>, its
# ui/*.cpp the screen library tiltak_<folder>_ui. DEPENDS names the folders it
# builds on; their libraries (and screen libraries) are linked.
# Hot paths: the few files whose loops a benchmark holds to a goal are built
# -O2 (everything else stays -O1 for build speed). They skip the precompiled
# header, which was made at -O1 and would not be used anyway.
function(tiltak_hot_path)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)
endfunction()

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

# A tests/ folder: every tst_*.cpp is one test executable linked to LIBS.
# The folder's other *.cpp files are its shared fixtures, compiled once into
# the library tiltak_test_<folder> that each of its tests links.
function(tiltak_test_folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB fixture_cpp CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB fixture_h CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(tests)
    list(REMOVE_ITEM fixture_cpp ${tests})
  endif()
  set(libs ${ARG_LIBS})
  if(fixture_cpp)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" folder "${folder}")
    set(fixture_lib tiltak_test_${folder})
    add_library(${fixture_lib} STATIC ${fixture_cpp} ${fixture_h})
    target_link_libraries(${fixture_lib} PUBLIC tiltak_qttest Qt6::Widgets Qt6::Sql ${ARG_LIBS})
    target_include_directories(${fixture_lib} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    tiltak_use_pch(${fixture_lib} TESTS)
    tiltak_warnings(${fixture_lib})
    set(libs ${fixture_lib})
  endif()
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    tiltak_test(${name} SOURCES ${src} LIBS ${libs})
  endforeach()
endfunction()
