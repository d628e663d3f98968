# Build helpers shared by every module, test, benchmark and fuzz target.

set(QUILLARK_REFLECTGEN ${CMAKE_SOURCE_DIR}/Tools/ReflectionGen/reflectgen.py)

# Warnings are errors in our own code.
function(quillark_warnings TARGET)
  target_compile_options(${TARGET} PRIVATE -Wall -Wextra -Werror
    -Wno-unused-parameter -Wno-invalid-offsetof -Wno-missing-field-initializers)
endfunction()

# Every module's export macro (CORE_API, QUILLARK_API, ...) expands to nothing:
# symbols have default visibility on Linux.
set(QUILLARK_API_MACROS "" CACHE INTERNAL "")

# Stops configure when one of DEPS should be one of our targets but is not defined (yet): a
# misspelled or misplaced dependency must not silently drop the module and everything built on it.
# Imported targets (with "::"), library paths and the platform's own libraries don't count.
function(quillark_require_modules WHAT)
  foreach(dep ${ARGN})
    if(NOT TARGET ${dep} AND NOT dep MATCHES "::" AND NOT IS_ABSOLUTE "${dep}" AND NOT dep IN_LIST CMAKE_DL_LIBS)
      message(FATAL_ERROR "${WHAT} depends on module ${dep}, which is not defined (misspelled, or added after ${WHAT})")
    endif()
  endforeach()
endfunction()

# quillark_module(NAME [REFLECT] [DEPS ...] [PRIVATE_DEPS ...])
# Builds the shared library NAME from every .cpp below the current folder. With REFLECT
# the reflection generator runs over every header that includes its ".generated.h".
function(quillark_module NAME)
  cmake_parse_arguments(M "REFLECT" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  quillark_require_modules("Module ${NAME}" ${M_DEPS} ${M_PRIVATE_DEPS})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  add_library(${NAME} SHARED ${srcs} ${hdrs})
  string(TOUPPER ${NAME} upper)
  set_property(GLOBAL APPEND PROPERTY QUILLARK_API_MACROS "${upper}_API=")
  target_include_directories(${NAME} PUBLIC ${dir})
  target_compile_definitions(${NAME} PUBLIC "${upper}_API=" PRIVATE "QUILLARK_MODULE_NAME=\"${NAME}\"")
  target_link_libraries(${NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  quillark_warnings(${NAME})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GNU-unique symbols make dlclose a no-op: an unloaded module would keep its static
    # registrations (console variables, tweakables, reflected types) alive.
    target_compile_options(${NAME} PRIVATE -fno-gnu-unique)
  endif()
  if(M_REFLECT)
    quillark_reflect(${NAME} ${dir} "${hdrs}")
  endif()
endfunction()

# Runs the reflection generator for one module: one X.generated.h and one X.gen.cpp per
# reflected header, compiled into the module.
function(quillark_reflect NAME ROOT HEADERS)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/Generated)
  set(reflected "")
  set(outputs "")
  foreach(h ${HEADERS})
    file(STRINGS ${h} hits REGEX "\\.generated\\.h\"")
    if(hits)
      list(APPEND reflected ${h})
      get_filename_component(base ${h} NAME_WE)
      list(APPEND outputs ${gen}/${base}.generated.h ${gen}/${base}.gen.cpp)
      list(APPEND gencpps ${gen}/${base}.gen.cpp)
    endif()
  endforeach()
  if(NOT reflected)
    return()
  endif()
  set(listfile ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.reflect.txt)
  string(REPLACE ";" "\n" lines "${reflected}")
  file(WRITE ${listfile}.in "${lines}\n")
  configure_file(${listfile}.in ${listfile} COPYONLY)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${QUILLARK_REFLECTGEN} --module ${NAME} --root ${ROOT} --out ${gen} --headers ${listfile}
    DEPENDS ${reflected} ${QUILLARK_REFLECTGEN} ${listfile}
    COMMENT "Reflecting ${NAME}"
    VERBATIM)
  target_sources(${NAME} PRIVATE ${gencpps})
  target_include_directories(${NAME} PUBLIC ${gen})
endfunction()

# quillark_test(NAME DIR DEPS ...): one GoogleTest executable from every .cpp below DIR.
function(quillark_test NAME DIR)
  cmake_parse_arguments(T "REFLECT" "" "DEPS" ${ARGN})
  quillark_require_modules("Test ${NAME}" ${T_DEPS})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${DIR}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${DIR}/*.h)
  if(NOT srcs)
    message(STATUS "Test ${NAME} skipped: no sources in ${DIR}")
    return()
  endif()
  add_executable(${NAME} ${srcs})
  target_link_libraries(${NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${NAME} PRIVATE ${DIR})
  target_compile_definitions(${NAME} PRIVATE "QUILLARK_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"" "QUILLARK_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\"" "QUILLARK_MODULE_NAME=\"${NAME}\"")
  quillark_warnings(${NAME})
  if(T_REFLECT)
    quillark_reflect(${NAME} ${DIR} "${hdrs}")
  endif()
  gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 120)
endfunction()

# quillark_benchmark(NAME DIR DEPS ...): one Google Benchmark executable from every .cpp below DIR.
# Not registered with ctest: benchmarks are run by hand (README).
function(quillark_benchmark NAME DIR)
  cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
  quillark_require_modules("Benchmark ${NAME}" ${B_DEPS})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${DIR}/*.cpp)
  add_executable(${NAME} ${srcs})
  target_link_libraries(${NAME} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${NAME} PRIVATE ${DIR})
  target_compile_definitions(${NAME} PRIVATE "QUILLARK_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"" "QUILLARK_MODULE_NAME=\"${NAME}\"")
  quillark_warnings(${NAME})
endfunction()

# Adds each listed folder that already has a CMakeLists.txt, so modules can land one by one.
macro(quillark_subdirs)
  foreach(d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endmacro()
