# The series checker's sources without its main: the checker, the benchmark
# and the fuzz targets build it alike. ROOT is the source tree's top.
function(tarmelik_check_sources ROOT OUT)
  file(GLOB sources CONFIGURE_DEPENDS ${ROOT}/tools/check/*.cpp)
  list(REMOVE_ITEM sources ${ROOT}/tools/check/main.cpp)
  set(${OUT} ${sources} PARENT_SCOPE)
endfunction()
