# A cross build takes header-only libraries from the build machine's own packages, staged with
# their package files in a prefix of the build's own: pointing the cross compiler at the
# machine's /usr/include would give it the machine's C library too.
set(TESSALY_HOST_PREFIX ${CMAKE_BINARY_DIR}/host-headers)
function(tessaly_stage_host_package package header_dir)
  file(COPY /usr/share/cmake/${package} DESTINATION ${TESSALY_HOST_PREFIX}/share/cmake)
  file(COPY /usr/include/${header_dir} DESTINATION ${TESSALY_HOST_PREFIX}/include)
  set(${package}_DIR ${TESSALY_HOST_PREFIX}/share/cmake/${package} CACHE PATH
      "The staged copy of the build machine's ${package}" FORCE)
endfunction()

tessaly_stage_host_package(nlohmann_json nlohmann)
