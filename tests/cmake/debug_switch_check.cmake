# Configures the project twice, by default and with TAMBERLO_DEBUG_MODE=ON,
# and checks which debug switch each links into the plugin module Tamberlo.
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DCXX_COMPILER=<c++> -P debug_switch_check.cmake

foreach(required SOURCE_DIR WORK_DIR CXX_COMPILER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

function(check_switch name options expected unexpected)
  set(dir ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G "Unix Makefiles"
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DTAMBERLO_BUILD_TESTS=OFF ${options}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}: configuring failed:\n${errors}")
  endif()
  file(READ ${dir}/CMakeFiles/Tamberlo.dir/link.txt link)
  if(NOT link MATCHES "libtamberlo_debug_${expected}\\.a" OR link MATCHES "libtamberlo_debug_${unexpected}\\.a")
    message(FATAL_ERROR "${name}: Tamberlo does not link the switch '${expected}' alone:\n${link}")
  endif()
  message(STATUS "${name}: Tamberlo links the debug switch '${expected}'")
  file(REMOVE_RECURSE ${dir})
endfunction()

check_switch(default "" off on)
check_switch(debug_mode_on "-DTAMBERLO_DEBUG_MODE=ON" on off)
