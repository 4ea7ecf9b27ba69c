# The series checker's sources without its main: the checker, the benchmark
# and the fuzz targets build it alike. ROOT is the source tree's top.
function(tarmelik_check_sources ROOT OUT)
  file(GLOB sources CONFIGURE_DEPENDS ${ROOT}/tools/check/*.cpp)
  list(REMOVE_ITEM sources ${ROOT}/tools/check/main.cpp)
  # The two windowless pieces it shares with the program: the label markup
  # (for --plain) and the table of settings (for the settings file, --digits
  # and --tolerance).
  if(sources)
    list(APPEND sources ${ROOT}/questions/LabelMarkup.cpp ${ROOT}/app/SettingFields.cpp)
  endif()
  set(${OUT} ${sources} PARENT_SCOPE)
endfunction()
