# Compiler flags shared by every target of the project.
add_library(tessaly_flags INTERFACE)
target_compile_options(tessaly_flags INTERFACE -Wall -Wextra -Wpedantic)
if(TESSALY_WARNINGS_AS_ERRORS)
  target_compile_options(tessaly_flags INTERFACE -Werror)
endif()
if(TESSALY_SANITIZE)
  target_compile_options(tessaly_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
  target_link_options(tessaly_flags INTERFACE -fsanitize=address,undefined)
endif()
