# Precompiled headers (-DOPSARO_PCH=ON): the heavy, stable headers of the
# windows (Qt Widgets and what comes with it) and of the tests (GoogleTest,
# Qt Test) are parsed once per build instead of once per file.
#
# Two shared sets, each compiled once and reused by every target of its kind
# (same flags and definitions, so the compiler accepts it; -Winvalid-pch warns
# where it would not):
#   widgets  the window libraries, the program and the benchmarks
#   tests    adds GoogleTest and Qt Test: the test programs
# The logic libraries get none: a widget include in logic still does not
# build, and for their light headers a precompiled set cost more to load than
# it saved. A build without them shows a file that forgot an include.

set(OPSARO_PCH_WIDGETS
    <algorithm> <array> <functional> <memory> <optional> <vector>
    <QApplication> <QByteArray> <QFile> <QFileInfo> <QFont> <QFontMetricsF> <QGuiApplication>
    <QImage> <QKeyEvent> <QLabel> <QMouseEvent> <QPainter> <QPointer> <QScreen> <QScrollBar>
    <QString> <QStringList> <QTimer> <QWidget>)
set(OPSARO_PCH_TESTS ${OPSARO_PCH_WIDGETS} <QDir> <QTemporaryDir> <QTest> <gtest/gtest.h>)

if(OPSARO_PCH)
  # The compiler cache takes files built with a precompiled header only with this leeway.
  if(OPSARO_CCACHE AND CMAKE_CXX_COMPILER_LAUNCHER STREQUAL OPSARO_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
                                    ${OPSARO_CCACHE})
  endif()
  set(OPSARO_PCH_SOURCE ${CMAKE_BINARY_DIR}/opsaro_pch.cpp)
  file(WRITE ${OPSARO_PCH_SOURCE} "// The precompiled headers are built with this empty file.\n")
  add_library(opsaro_pch_widgets STATIC ${OPSARO_PCH_SOURCE})
  # The Qt modules every user of the set has (a module's macro defined here
  # but not in a user makes the compiler pass the set over).
  target_link_libraries(opsaro_pch_widgets PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Multimedia
                        Qt6::PrintSupport Qt6::Network)
  target_precompile_headers(opsaro_pch_widgets PRIVATE ${OPSARO_PCH_WIDGETS})
  set_target_properties(opsaro_pch_widgets PROPERTIES AUTOMOC OFF)
endif()

# The target reuses the widgets' set.
function(opsaro_pch_widgets target)
  if(OPSARO_PCH)
    target_precompile_headers(${target} REUSE_FROM opsaro_pch_widgets)
  endif()
endfunction()

# The target compiles the tests' set for the test programs.
function(opsaro_pch_tests_from target)
  if(OPSARO_PCH)
    target_precompile_headers(${target} PRIVATE ${OPSARO_PCH_TESTS})
  endif()
endfunction()

# The test program reuses the tests' set of the given target.
function(opsaro_pch_tests target from)
  if(OPSARO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
