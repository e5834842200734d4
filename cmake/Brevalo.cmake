# Shared build helpers. Sources are collected by glob so that adding a file
# to a folder needs no edit of a CMakeLists.txt (CONFIGURE_DEPENDS re-globs).

# Development and test builds link the project's libraries as shared
# libraries: the ~180 test programs then link in a second each and stay small,
# instead of each copying the whole app with its debug information. Release
# builds (the shipped app, the benchmarks) keep them static.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(_brevalo_shared_default OFF)
else()
  set(_brevalo_shared_default ON)
endif()
option(BREVALO_SHARED_LIBS "Link the project's libraries as shared libraries" ${_brevalo_shared_default})
if(BREVALO_SHARED_LIBS)
  set(BREVALO_LIBRARY_KIND SHARED)
else()
  set(BREVALO_LIBRARY_KIND STATIC)
endif()

# Unity builds: a library's sources are compiled a batch at a time, so the
# headers and templates they share are read and instantiated once per batch.
option(BREVALO_UNITY "Compile library sources in batches" ON)
set(BREVALO_UNITY_BATCH 12 CACHE STRING "Sources per batch in unity builds")

# brevalo_library(<target> <folder> [UNITY | UNITY_GROUPS <file>] [EXCLUDE <regex>] [SHARED] [DEPS ...])
# UNITY compiles the sources in batches (BREVALO_UNITY): for the large libraries.
# UNITY_GROUPS names the batches instead, in a file written by scripts/unity-groups
# (for a folder whose sources define the same file-local names); a source the file
# does not list is compiled on its own.
# EXCLUDE leaves out the files whose path matches (a sub-folder that is a target of its own).
# SHARED makes a shared library in every build: one that the app loads when first needed.
function(brevalo_library target folder)
  cmake_parse_arguments(ARG "UNITY;SHARED" "EXCLUDE;UNITY_GROUPS" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       "${folder}/*.cpp" "${folder}/*.h" "${folder}/*.qrc")
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  if(ARG_EXCLUDE)
    list(FILTER _src EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT _src)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  set(_kind ${BREVALO_LIBRARY_KIND})
  if(ARG_SHARED)
    set(_kind SHARED)
  endif()
  add_library(${target} ${_kind} ${_src})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(BREVALO_UNITY AND ARG_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BREVALO_UNITY_BATCH})
  elseif(BREVALO_UNITY AND ARG_UNITY_GROUPS)
    include("${ARG_UNITY_GROUPS}") # sets _brevalo_unity_groups: <source> <batch> pairs
    set(_pending "")
    foreach(_item IN LISTS _brevalo_unity_groups)
      if(_pending STREQUAL "")
        set(_pending "${_item}")
      else()
        if(EXISTS "${folder}/${_pending}")
          set_source_files_properties("${folder}/${_pending}" PROPERTIES UNITY_GROUP "batch${_item}")
        endif()
        set(_pending "")
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A batch includes its sources, so GCC takes their anonymous-namespace
    # types for a header's and warns where a coroutine frame holds one.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_definitions(${target} PUBLIC BREVALO_RELEASE_BUILD)
  endif()
endfunction()

# brevalo_compile_with_gcc(<target>): in a clang build, the target's sources
# are compiled by GCC (cmake/gnu_cxx.sh says why); elsewhere nothing changes.
function(brevalo_compile_with_gcc target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set_target_properties(${target} PROPERTIES
      CXX_COMPILER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/gnu_cxx.sh")
  endif()
endfunction()

# brevalo_tests(<area> LIBS ...): one QTest executable per tests/<area>/**/test_*.cpp,
# registered in CTest with the label <area> (and the sub-folder, when there is one).
# Each program runs through tests/support/sealed_home.sh: a fresh home folder of its
# own (HOME, XDG_*, no session bus) under build/test-homes, removed when it ends.
# PCH: the area's test programs share one precompiled header of the heavy
# third-party headers and PCH_HEADERS (BREVALO_TEST_PCH), compiled once in a
# holder target.
# moc reads each test source (and a helper header with Q_OBJECT) on its own,
# without the headers it includes: what a test class declares needs nothing
# from them, and AUTOMOC's pass over every included header cost a second or
# two per program.
# QPDF_MATCHING <regex>: the programs whose path matches include qpdf's headers
# (brevalo_compile_with_gcc); they compile without the shared header.
option(BREVALO_TEST_PCH "Test programs of the large areas share a precompiled header" ON)
set(BREVALO_TEST_PCH_HEADERS
  <memory> <vector> <functional> <optional> <algorithm>
  <QObject> <QString> <QList> <QHash> <QVariant> <QPointer> <QDateTime> <QTimer>
  <QImage> <QPainter> <QWidget> <QLabel> <QPushButton> <QToolButton> <QLineEdit>
  <QComboBox> <QDialog> <QScrollArea> <QStackedWidget> <QBoxLayout>
  <QTest> <QtTest> <QSignalSpy>)

# brevalo_test_moc(<target> <files>...): moc output for the files that declare
# a Q_OBJECT or Q_GADGET class: <name>.moc for a source (it includes it),
# moc_<name>.cpp, compiled with the target, for a header.
function(brevalo_test_moc target)
  set(_moc_dir "${CMAKE_CURRENT_BINARY_DIR}/moc/${target}")
  foreach(_file IN LISTS ARGN)
    file(STRINGS "${_file}" _declares REGEX "Q_OBJECT|Q_GADGET")
    if(NOT _declares)
      continue()
    endif()
    get_filename_component(_name "${_file}" NAME_WE)
    if(_file MATCHES "\\.cpp$")
      set(_out "${_moc_dir}/${_name}.moc")
    else()
      set(_out "${_moc_dir}/moc_${_name}.cpp")
    endif()
    add_custom_command(OUTPUT "${_out}"
      COMMAND Qt6::moc -o "${_out}" "${_file}"
      DEPENDS "${_file}" Qt6::moc
      COMMENT "moc ${_name}" VERBATIM)
    target_sources(${target} PRIVATE "${_out}")
  endforeach()
  target_include_directories(${target} PRIVATE "${_moc_dir}")
endfunction()

function(brevalo_tests area)
  cmake_parse_arguments(ARG "PCH" "QPDF_MATCHING" "LIBS;PCH_HEADERS" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/${area}/test_*.cpp")
  set(_pch_holder "")
  if(BREVALO_TEST_PCH AND ARG_PCH AND _tests)
    # Compiled like the area's test programs (same libraries, same options),
    # so each of them can use the holder's precompiled header.
    set(_pch_holder brevalo_pch_tests_${area})
    set(_pch_source "${CMAKE_CURRENT_BINARY_DIR}/${_pch_holder}.cpp")
    if(NOT EXISTS "${_pch_source}")
      file(WRITE "${_pch_source}" "// Holds the precompiled header of one test area.\n")
    endif()
    add_library(${_pch_holder} OBJECT "${_pch_source}")
    set_target_properties(${_pch_holder} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${_pch_holder} PRIVATE ${ARG_LIBS} brevalo_testsupport Qt6::Test)
    target_compile_options(${_pch_holder} PRIVATE -Wall -Wextra)
    target_precompile_headers(${_pch_holder} PRIVATE ${BREVALO_TEST_PCH_HEADERS} ${ARG_PCH_HEADERS})
  endif()
  foreach(_file IN LISTS _tests)
    get_filename_component(_name "${_file}" NAME_WE)
    get_filename_component(_dir "${_file}" DIRECTORY)
    file(RELATIVE_PATH _rel "${CMAKE_CURRENT_SOURCE_DIR}" "${_dir}")
    string(REPLACE "/" "_" _prefix "${_rel}")
    set(_target "${_prefix}_${_name}")
    file(GLOB _extra CONFIGURE_DEPENDS "${_dir}/${_name}_*.h" "${_dir}/${_name}_*.cpp")
    add_executable(${_target} "${_file}" ${_extra})
    set_target_properties(${_target} PROPERTIES AUTOMOC OFF)
    brevalo_test_moc(${_target} "${_file}" ${_extra})
    target_link_libraries(${_target} PRIVATE ${ARG_LIBS} brevalo_testsupport Qt6::Test)
    # Keep every linked library, also one whose only use is its resources
    # (the local server's fixtures under ":/ops"): with shared libraries the
    # linker would otherwise drop it.
    target_link_options(${_target} PRIVATE "LINKER:--no-as-needed")
    target_compile_options(${_target} PRIVATE -Wall -Wextra)
    if(ARG_QPDF_MATCHING AND _file MATCHES "${ARG_QPDF_MATCHING}")
      brevalo_compile_with_gcc(${_target})
    elseif(_pch_holder)
      target_precompile_headers(${_target} REUSE_FROM ${_pch_holder})
    endif()
    add_test(NAME ${_target}
             COMMAND sh "${CMAKE_SOURCE_DIR}/tests/support/sealed_home.sh" $<TARGET_FILE:${_target}>)
    string(REPLACE "/" ";" _labels "${_rel}")
    set_tests_properties(${_target} PROPERTIES
      LABELS "${_labels}"
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BREVALO_TEST=1;BREVALO_TEST_HOMES=${CMAKE_BINARY_DIR}/test-homes")
  endforeach()
endfunction()
