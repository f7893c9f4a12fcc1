# tournel_add_feature(<target> <Module> [LIBRARIES libs...])
#
# One feature folder = one static library and one QML module Tournel.<Module>: every *.cpp/*.h
# of the folder, every qml/*.qml (served without the qml/ prefix) and every icons/*.svg. The
# shell links every such module and imports its plugin by itself.
function(tournel_add_feature target module)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  qt_add_library(${target} STATIC)
  file(GLOB qml_files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS qml/*.qml)
  foreach(f ${qml_files})
    get_filename_component(n ${f} NAME)
    set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS ${n})
  endforeach()
  file(GLOB icons RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS icons/*.svg)
  file(GLOB sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.cpp *.h)
  qt_add_qml_module(${target}
    URI Tournel.${module}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/Tournel/${module}
    QML_FILES ${qml_files}
    RESOURCES ${icons}
    SOURCES ${sources}
    IMPORTS Tournel.Widgets
  )
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC tournel_widgets tournel_core tournel_common Qt6::Core
                        Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2 ${ARG_LIBRARIES})
endfunction()
