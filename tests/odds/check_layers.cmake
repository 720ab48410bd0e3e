# The odds wing (src/odds) is the simulator's alone: no file of the game's layers includes it.
# The build itself stops a link to it (cmake/CheckLinks.cmake); this catches a header used inline.
file(GLOB_RECURSE sources ${SOURCE}/app/*.cpp ${SOURCE}/app/*.hpp ${SOURCE}/src/data/*.cpp
     ${SOURCE}/src/data/*.hpp ${SOURCE}/src/match/*.cpp ${SOURCE}/src/match/*.hpp
     ${SOURCE}/src/platform/*.cpp ${SOURCE}/src/platform/*.hpp ${SOURCE}/src/screens/*.cpp
     ${SOURCE}/src/screens/*.hpp)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${SOURCE}")
endif()
foreach(source ${sources})
  file(READ ${source} text)
  if(text MATCHES "#include \"odds/")
    message(FATAL_ERROR "${source} includes the odds wing, which only the simulator uses")
  endif()
endforeach()
