# The windows' house has no arrow back up. Every file of src/screens, header or source, stands on
# a floor, and includes from src/screens only what stands on a floor below its own (and its own
# header): what every window works with at the bottom (what the season's views share among it),
# then the modal windows (the player picker, the new season and the season's views), then the
# calls that open the season's views, then the main windows, which know nothing of one another
# nor of the flow, then the flow, the one file that includes every main window.
set(floor_0 module1 layout screen)
set(floor_1 context save_through_dialog season_views)
set(floor_2 main_window)
set(floor_3 frmSelectList frmPennantNew frmPennantSchedule frmPennantLeaders frmPennantChart
            frmPennantTeam frmPennantTitles frmPennantPostseason frmPennantHistory)
set(floor_4 pennant_views)
set(floor_5 frmInit frmTitle frmTeamEdit frmSelectCard frmGame frmResult frmPennant)
set(floor_6 flow)
foreach(floor RANGE 6)
  foreach(name ${floor_${floor}})
    set(floor_of_${name} ${floor})
  endforeach()
endforeach()

file(GLOB files ${SCREENS}/*.hpp ${SCREENS}/*.cpp ${SCREENS}/season/*.hpp ${SCREENS}/season/*.cpp)
foreach(file ${files})
  get_filename_component(name ${file} NAME_WE)
  if(NOT DEFINED floor_of_${name})
    message(FATAL_ERROR "${file} stands on no floor of tests/screens/check_includes.cmake")
  endif()
  file(STRINGS ${file} includes REGEX "^#include \"(screens/)?(season/)?[A-Za-z0-9_]+\\.hpp\"")
  foreach(include ${includes})
    string(REGEX REPLACE "^#include \"(screens/)?(season/)?([A-Za-z0-9_]+)\\.hpp\".*" "\\3"
                         included "${include}")
    if(NOT (EXISTS ${SCREENS}/${included}.hpp OR EXISTS ${SCREENS}/season/${included}.hpp)
       OR included STREQUAL name)
      continue()  # not of src/screens, or the file's own header
    endif()
    if(NOT floor_of_${included} LESS floor_of_${name})
      message(FATAL_ERROR "${file} includes ${included}.hpp, which stands on its floor or above")
    endif()
  endforeach()
endforeach()

# The flow knows every main window.
file(READ ${SCREENS}/flow.cpp flow)
foreach(window frmTitle frmTeamEdit frmSelectCard frmGame frmResult frmPennant)
  if(NOT flow MATCHES "#include \"(screens/season/)?${window}\\.hpp\"")
    message(FATAL_ERROR "the flow does not include ${window}.hpp")
  endif()
endforeach()
