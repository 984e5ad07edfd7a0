cmake_minimum_required(VERSION 3.25)
# The layering check on bad_tree/, a small tree in which each line breaks the
# layering in one way or keeps it in a way easily mistaken for a fault, and
# whose build facts are the real build's with a few faults added
# (bad_tree/targets.cmake). The check must fail, name every fault and
# nothing else.
#
# Run as: cmake -DCHECK=<check_layers.cmake> -DFIXTURE=<bad_tree folder>
#               -DREAL_TARGETS=<the build's targets.cmake> -P check_finds_faults.cmake

include("${REAL_TARGETS}")
list(FILTER qt_includes INCLUDE REGEX "[Qq][Tt]")
list(GET qt_includes 0 qt_folder)

set(expected
  # The platform headers the headless libraries include.
  "platform/image.h: platform builds headless and may not include Qt: #include <QImage>"
  "platform/image.h: platform may not include platform_qt: #include \"platform/application.h\""
  "platform: passes Qt6::Core on to what links it"
  # Includes in every spelling.
  "calc/comfort.cpp: calc may not include platform: #  include \"platform/keys.h\""
  "util/settings_tools.cpp: util builds headless and may not include Qt: #include <QString>"
  "util/settings_tools.cpp: util builds headless and may not include Qt: #include <QtCore/qstring.h>"
  "util/settings_tools.cpp: util builds headless and may not include Qt: #include <qstring.h>"
  "util/settings_tools.cpp: util builds headless and may not include Qt: #include <QtWidgets>"
  "util/settings_tools.cpp: util may not include calc: #include \"calc/psychro_state.h\""
  "draw/draw2d.h: draw may not include tests: #include \"tests/support/config_home.h\""
  "climate/frequency_analysis.h: climate may not include chart: #include \"chart/psych_chart.h\""
  "chart/interaction.cpp: chart may not include app: #include \"../app/main_form.h\""
  "chart/interaction.cpp: chart may not include app: #include <app/main_form.h>"
  "chart/interaction.cpp: chart may not include app: #include \"App/Main_Form.h\""
  "chart/interaction.cpp: chart may not include platform_qt: #include \"platform/application.h\""
  "chart/interaction.cpp: chart may not include platform_qt: #include \"Platform/Application.h\""
  "app/main_form.cpp: app may not include tests: #include \"tests/support/config_home.h\""
  # Reaching the window without its header.
  "climate/frequency_analysis.h: climate may not declare app's TMainForm: class TMainForm\;"
  "climate/frequency_analysis.h: climate may not declare app's MainForm: extern TMainForm* MainForm\;"
  # What the build gives the libraries.
  "util: may not link calc"
  "draw: may not link Qt6::Gui"
  "chart: may not link app_shell"
  "calc: compiles with ${qt_folder} on its include path"
  "climate: compiles with ${FIXTURE}/platform/qt on its include path"
  "chart: compiles with Qt's definition QT_CORE_LIB"
)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -DTARGETS=${FIXTURE}/targets.cmake
          -DREAL_TARGETS=${REAL_TARGETS} -P ${CHECK}
  RESULT_VARIABLE result ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The layering check passed a tree that breaks the layering:\n${output}")
endif()

# The faults are the lines "<file or library>: ..." of the report.
set(missed "")
set(rest "${output}")
foreach(row IN LISTS expected)
  string(FIND "${output}" "\n${row}\n" at)
  if(at LESS 0)
    string(APPEND missed "  ${row}\n")
  endif()
  string(REPLACE "\n${row}\n" "\n" rest "${rest}")
endforeach()
string(REGEX MATCHALL "\n[a-z0-9_/.]+: [^\n]*" unexpected "${rest}")
if(missed OR unexpected)
  message(FATAL_ERROR "The layering check missed:\n${missed}and reported what is no fault:${unexpected}")
endif()
