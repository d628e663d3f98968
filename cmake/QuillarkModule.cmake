# Build helpers shared by every module, test, benchmark and fuzz target.

set(QUILLARK_REFLECTGEN ${CMAKE_SOURCE_DIR}/Tools/ReflectionGen/reflectgen.py)
set(QUILLARK_REFLECT_CACHE_MODULE ${CMAKE_SOURCE_DIR}/Tools/ReflectionGen/reflect_cache.py)
# The generator's outputs are kept per module and header state for every checkout on the
# machine (Tools/ReflectionGen/reflect_cache.py), as the compiler cache keeps objects; empty
# generates every module afresh.
set(QUILLARK_REFLECT_CACHE_DIR "$ENV{HOME}/.cache/quillark-reflect" CACHE PATH "Where the reflection generator keeps its outputs (empty: nowhere)")

# Warnings are errors in our own code.
function(quillark_warnings TARGET)
  target_compile_options(${TARGET} PRIVATE -Wall -Wextra -Werror
    -Wno-unused-parameter -Wno-invalid-offsetof -Wno-missing-field-initializers)
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC warns of a type in an unnamed namespace used by a type outside it when the code is in
    # an included file, meant for headers; in a unity build every source is an included file,
    # so a test fixture in the file's unnamed namespace would trip it. Unity OFF keeps the check.
    target_compile_options(${TARGET} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A module exports only what its API macro (CORE_API, QUILLARK_API, ...) marks: the classes,
# functions and data other modules, the host, tests and benchmarks use. Everything else is hidden
# (-fvisibility=hidden), so the loader neither lists nor searches it. On ELF, exporting from the
# module and importing into its users are the same default visibility, so one definition serves
# both. Inline member functions are hidden too; the compilers keep their static locals exported,
# one per process. Inline functions outside classes that hold static data are defined out of line.
set(QUILLARK_API_VISIBILITY "__attribute__((visibility(\"default\")))")

# The script that lists the data symbols of a library of modules that other modules and the
# executables may share (see quillark_module_link_options), and the linker that honours the list.
set(QUILLARK_MODULE_SHARED_DATA_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/ModuleSharedData.sh)
set(QUILLARK_STARTUP_FUNCTION_ORDER ${CMAKE_SOURCE_DIR}/cmake/StartupFunctionOrder.txt)
find_program(QUILLARK_LLD_PROGRAM ld.lld)

# The libraries linked by lld pack their relative relocations (a bitmap of the words to move by
# the load address instead of 24 bytes a word): the game module's 46,900 took 1.1 MB of its file,
# read and walked at every start. Only a loader that defines the C library's version
# GLIBC_ABI_DT_RELR (glibc 2.36 and later) reads them; elsewhere the libraries stay as they were.
set(QUILLARK_PACK_RELATIVE_RELOCATIONS OFF)
if(QUILLARK_LLD_PROGRAM AND CMAKE_READELF)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libc.so.6
    OUTPUT_VARIABLE libc_path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(EXISTS "${libc_path}")
    execute_process(COMMAND ${CMAKE_READELF} -V "${libc_path}" OUTPUT_VARIABLE libc_versions ERROR_QUIET)
    if(libc_versions MATCHES "Name: GLIBC_ABI_DT_RELR")
      set(QUILLARK_PACK_RELATIVE_RELOCATIONS ON)
      add_library(QuillarkPackedRelocationsNeed OBJECT ${CMAKE_SOURCE_DIR}/cmake/PackedRelocationsNeed.cpp)
      set_target_properties(QuillarkPackedRelocationsNeed PROPERTIES POSITION_INDEPENDENT_CODE ON UNITY_BUILD OFF)
    endif()
  endif()
endif()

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

# Sets OUT to DEPS and every module they depend on, as recorded by quillark_module.
function(quillark_module_closure OUT)
  set(all "")
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      get_property(closure GLOBAL PROPERTY QUILLARK_CLOSURE_${dep})
      list(APPEND all ${dep} ${closure})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${OUT} ${all} PARENT_SCOPE)
endfunction()

# Sets OUT to the number of translation units TARGET compiles: one per unity batch of its C++
# sources, or one per source without unity builds. Sources added after this call don't count.
function(quillark_unit_count OUT TARGET)
  get_target_property(srcs ${TARGET} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|cxx|cc)$")
  list(LENGTH srcs n)
  if(CMAKE_UNITY_BUILD AND CMAKE_UNITY_BUILD_BATCH_SIZE GREATER 0)
    math(EXPR n "(${n} + ${CMAKE_UNITY_BUILD_BATCH_SIZE} - 1) / ${CMAKE_UNITY_BUILD_BATCH_SIZE}")
  endif()
  set(${OUT} ${n} PARENT_SCOPE)
endfunction()

# A precompiled header costs about one parse of its headers to build, a load per unit that uses
# it, and 100-300 MB of disk: it pays only in targets of several units. A target of one or two
# units parses its headers itself (most tests and benchmarks); its dependents still inherit the
# header list. The sanitize preset asks for 9: clang's precompiled header is never taken from the
# compiler cache (cmake/CompileThroughCache.sh), so a warm build compiles each one again, 2.2-5.7 s
# on one core, while the units it serves are cache hits of about 0.1 s; only the engine's and the
# game module's, of 25 and 148 units, pay for that in the cold builds.
set(QUILLARK_PCH_MIN_UNITS 3 CACHE STRING "Fewest translation units for which a target precompiles its headers")

# Precompiled headers: each module names the few headers of its own that nearly every unit
# built on it includes (PCH ...); a target precompiles those of every module it depends on.
# GCC builds a precompiled header per set of compile flags, and every target has flags of its
# own (its QUILLARK_MODULE_NAME, its dependencies' include folders), so each target builds its
# own instead of REUSE_FROM another's, which would be ignored as invalid.
function(quillark_pch TARGET)
  cmake_parse_arguments(P "" "" "OWN;DEPS" ${ARGN})
  set(headers "")
  foreach(dep ${P_DEPS})
    if(TARGET ${dep})
      get_property(inherited GLOBAL PROPERTY QUILLARK_PCH_${dep})
      list(APPEND headers ${inherited})
    endif()
  endforeach()
  list(APPEND headers ${P_OWN})
  list(REMOVE_DUPLICATES headers)
  set_property(GLOBAL PROPERTY QUILLARK_PCH_${TARGET} ${headers})
  quillark_unit_count(units ${TARGET})
  if(QUILLARK_PCH AND headers AND units GREATER_EQUAL QUILLARK_PCH_MIN_UNITS)
    set(quoted "")
    foreach(h ${headers})
      if(h MATCHES "^<")
        list(APPEND quoted "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
      else()
        list(APPEND quoted "$<$<COMPILE_LANGUAGE:CXX>:\"${h}\">")
      endif()
    endforeach()
    # CMake adds -Winvalid-pch: with -Werror a precompiled header the compiler cannot use fails
    # the build instead of being skipped without a word.
    target_precompile_headers(${TARGET} PRIVATE ${quoted})
  endif()
endfunction()

# The link options of a library of modules (a module of its own, or a library that several modules
# are linked into: quillark_module_library). With OWN_DATA (a module loaded by name, which no
# executable it could be linked into copies data from: see quillark_reads_module_data), the
# library binds its own data when it links too, all but the weak data (ModuleSharedData.sh) that
# other modules may define as well: of the look-ups a start made, 1,444 were the game module's
# own console variables and tweakables, and 315 its functions that the name patterns once used to
# keep data open named by accident. Without it (a library of modules) all its data stays open.
function(quillark_module_link_options NAME)
  cmake_parse_arguments(L "OWN_DATA" "" "" ${ARGN})
  # A module's calls and function addresses resolve to its own functions when it links, not
  # through the loader's symbol search when the host loads it: that search, over every loaded
  # module for each of tens of thousands of relocations, was half the host's start-up. Data keeps
  # one definition across modules (the static locals of inline functions are shared).
  target_link_options(${NAME} PRIVATE -Wl,-Bsymbolic-functions)
  # Typeinfo and vtables resolve at link time too: a module's own (its classes', and its copies of
  # those of its templates and inline classes) were two thirds of the 20,600 look-ups a start-up
  # made. Nothing here compares them by address: type_info compares by name, so a copy per module
  # answers as one. Only lld reads a dynamic list beside -Bsymbolic-functions as "these stay
  # open", so the modules link with it when it is installed (mold binds the listed data too).
  # The list of what stays open is made from the library's objects when it links: all its data
  # (the host and tests copy GEngine, GThreadPool, ...) or, with OWN_DATA, its weak data only; no
  # function, so no call inside the library goes through the PLT and none is looked up at start.
  if(QUILLARK_LLD_PROGRAM)
    if(L_OWN_DATA)
      set(which "")
    else()
      set(which --all-data)
    endif()
    set(list ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.dynamic.list)
    # A library of modules compiles nothing itself: its objects are its modules' object
    # libraries' (QUILLARK_MODULE_OBJECTS, which quillark_module fills).
    add_custom_command(TARGET ${NAME} PRE_LINK
      COMMAND sh ${QUILLARK_MODULE_SHARED_DATA_SCRIPT} ${which} ${list}
        "$<TARGET_OBJECTS:${NAME}>" "$<GENEX_EVAL:$<TARGET_PROPERTY:${NAME},QUILLARK_MODULE_OBJECTS>>"
      COMMAND_EXPAND_LISTS VERBATIM)
    target_link_options(${NAME} PRIVATE -fuse-ld=lld -Wl,--dynamic-list=${list})
    set_property(TARGET ${NAME} APPEND PROPERTY LINK_DEPENDS ${QUILLARK_MODULE_SHARED_DATA_SCRIPT})
    if(QUILLARK_PACK_RELATIVE_RELOCATIONS)
      target_link_options(${NAME} PRIVATE -Wl,--pack-dyn-relocs=relr)
      target_link_libraries(${NAME} PRIVATE QuillarkPackedRelocationsNeed)
    endif()
    # The functions a start runs go first, together (each module compiles every function into a
    # section of its own: quillark_module). Spread over the whole game module, they made the
    # kernel map nearly all of its 13 MB of code a 64 KiB window at a time, though a start runs
    # 2 MB of it. cmake/StartupFunctionOrder.py writes the list from a start; a name the list
    # holds that a library no longer defines only loses its place.
    target_link_options(${NAME} PRIVATE -Wl,--symbol-ordering-file=${QUILLARK_STARTUP_FUNCTION_ORDER}
      -Wl,--no-warn-symbol-ordering)
    set_property(TARGET ${NAME} APPEND PROPERTY LINK_DEPENDS ${QUILLARK_STARTUP_FUNCTION_ORDER})
  endif()
  # The module manager opens modules with lazy binding: a call across modules is looked up at its
  # first call, not at load, so start-up skips the look-ups of calls it never makes. A symbol no
  # module defines would then surface only at that call; -z defs makes it a link error of the
  # module instead. (The sanitizers' runtime lives in the executable, so their builds leave it out.)
  if(NOT CMAKE_SHARED_LINKER_FLAGS MATCHES "-fsanitize")
    target_link_options(${NAME} PRIVATE -Wl,-z,defs)
  endif()
endfunction()

# quillark_module_library(NAME): the shared library NAME that the modules defined after it in the
# same folder and below are linked into (QUILLARK_MODULE_LIBRARY), instead of a library each.
# Every module keeps its name, its API macro and its own QUILLARK_MODULE_NAME (its types' package);
# the module manager finds it in the registry its IMPLEMENT_MODULE fills when the library loads.
# Its users link the module's name as before. One library instead of one per module saves the
# loader a mapping, a search path, relocated pages and a scope entry per module at every start,
# and binds the calls between its modules at link time (-Bsymbolic-functions).
macro(quillark_module_library NAME)
  add_library(${NAME} SHARED)
  quillark_module_link_options(${NAME})
  set(QUILLARK_MODULE_LIBRARY ${NAME})
endmacro()

# The target that compiles module NAME's sources: the module itself, or, for a module linked into
# a library of modules, its object library.
function(quillark_module_sources_target OUT NAME)
  if(TARGET ${NAME}_Objects)
    set(${OUT} ${NAME}_Objects PARENT_SCOPE)
  else()
    set(${OUT} ${NAME} PARENT_SCOPE)
  endif()
endfunction()

# The usage requirements (include folders, API macro, public dependencies) of module NAME that
# LINKED_INTO library LIBRARY, for the object libraries of modules in the same library: they
# compile against each other's headers and link nothing.
function(quillark_module_compile_deps OUT LIBRARY)
  set(deps "")
  foreach(dep ${ARGN})
    get_property(lib GLOBAL PROPERTY QUILLARK_LIBRARY_OF_${dep})
    if(lib STREQUAL LIBRARY)
      list(APPEND deps ${dep}_Headers)
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  set(${OUT} ${deps} PARENT_SCOPE)
endfunction()

# quillark_module(NAME [REFLECT] [DEPS ...] [PRIVATE_DEPS ...] [PCH header ...])
# Builds module NAME from every .cpp below the current folder: the shared library NAME, or, below
# a quillark_module_library, an object library linked into that library (module NAME is then an
# interface target that links it). With REFLECT the reflection generator runs over every header
# that includes its ".generated.h". PCH names the module's headers that units of this module and
# of those built on it precompile. Further settings of the module's compile go to the target
# quillark_module_sources_target names.
function(quillark_module NAME)
  cmake_parse_arguments(M "REFLECT" "" "DEPS;PRIVATE_DEPS;PCH" ${ARGN})
  quillark_require_modules("Module ${NAME}" ${M_DEPS} ${M_PRIVATE_DEPS})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  string(TOUPPER ${NAME} upper)
  set(api "${upper}_API=${QUILLARK_API_VISIBILITY}")
  if(QUILLARK_MODULE_LIBRARY)
    set(target ${NAME}_Objects)
    set_property(GLOBAL PROPERTY QUILLARK_LIBRARY_OF_${NAME} ${QUILLARK_MODULE_LIBRARY})
    add_library(${NAME}_Headers INTERFACE)
    target_include_directories(${NAME}_Headers INTERFACE ${dir})
    target_compile_definitions(${NAME}_Headers INTERFACE "${api}")
    quillark_module_compile_deps(public ${QUILLARK_MODULE_LIBRARY} ${M_DEPS})
    target_link_libraries(${NAME}_Headers INTERFACE ${public})
    add_library(${target} OBJECT ${srcs} ${hdrs})
    quillark_module_compile_deps(private ${QUILLARK_MODULE_LIBRARY} ${M_PRIVATE_DEPS})
    target_link_libraries(${target} PUBLIC ${NAME}_Headers PRIVATE ${private})
    add_library(${NAME} INTERFACE)
    target_link_libraries(${NAME} INTERFACE ${NAME}_Headers ${QUILLARK_MODULE_LIBRARY})
    # The library links what its modules link outside it; the objects go in in the order the
    # modules are defined, each after those it depends on, so their static constructors run
    # after those of the modules they build on, as when each was a library of its own.
    target_sources(${QUILLARK_MODULE_LIBRARY} PRIVATE $<TARGET_OBJECTS:${target}>)
    set_property(TARGET ${QUILLARK_MODULE_LIBRARY} APPEND PROPERTY QUILLARK_MODULE_OBJECTS $<TARGET_OBJECTS:${target}>)
    foreach(dep ${M_DEPS} ${M_PRIVATE_DEPS})
      get_property(lib GLOBAL PROPERTY QUILLARK_LIBRARY_OF_${dep})
      if(NOT lib STREQUAL QUILLARK_MODULE_LIBRARY)
        target_link_libraries(${QUILLARK_MODULE_LIBRARY} PRIVATE ${dep})
      endif()
    endforeach()
  else()
    set(target ${NAME})
    add_library(${NAME} SHARED ${srcs} ${hdrs})
    target_include_directories(${NAME} PUBLIC ${dir})
    target_compile_definitions(${NAME} PUBLIC "${api}")
    target_link_libraries(${NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
    quillark_module_link_options(${NAME} OWN_DATA)
  endif()
  target_compile_definitions(${target} PRIVATE "QUILLARK_MODULE_NAME=\"${NAME}\"")
  target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
  # A section a function, so that the library's link can put the functions a start runs together
  # (quillark_module_link_options); the code itself is the same.
  target_compile_options(${target} PRIVATE -ffunction-sections)
  # Since a module's calls bind to its own functions when its library links (-Bsymbolic-functions),
  # the compiler may treat its exported functions as its own too: without this it assumes any of
  # them could be replaced at load and inlines none of them into their callers, not even a
  # private member into its class's own functions in the same source. It goes on the module's
  # own compile, which for a module in a library of modules is its object library. Inlining keeps each float operation as written (no contraction
  # without FMA in the target), so the results stay the same to the bit.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  quillark_warnings(${target})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GNU-unique symbols make dlclose a no-op: an unloaded module would keep its static
    # registrations (console variables, tweakables, reflected types) alive.
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
  quillark_module_closure(closure ${M_DEPS})
  set_property(GLOBAL PROPERTY QUILLARK_CLOSURE_${NAME} ${closure})
  if(M_REFLECT)
    quillark_reflect(${NAME} ${dir} "${hdrs}" ${M_DEPS})
  endif()
  quillark_pch(${target} OWN ${M_PCH} DEPS ${M_DEPS})
  if(NOT target STREQUAL NAME)
    get_property(headers GLOBAL PROPERTY QUILLARK_PCH_${target})
    set_property(GLOBAL PROPERTY QUILLARK_PCH_${NAME} ${headers})
  endif()
endfunction()

# quillark_reflect(NAME ROOT HEADERS [DEPS ...])
# Runs the reflection generator for one module: one X.generated.h and one X.gen.cpp per
# reflected header, compiled into the module. The reflected headers of the modules it depends
# on are scanned too, so a .gen.cpp can include the header of a type from another module that
# its header only forward-declares.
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
  set_property(GLOBAL PROPERTY QUILLARK_REFLECT_${NAME} "${ROOT}=${listfile}")
  set_property(GLOBAL PROPERTY QUILLARK_REFLECTED_${NAME} ${reflected})
  quillark_module_closure(closure ${ARGN})
  set(dep_args "")
  set(dep_headers "")
  foreach(dep ${closure})
    get_property(entry GLOBAL PROPERTY QUILLARK_REFLECT_${dep})
    if(entry)
      get_property(hs GLOBAL PROPERTY QUILLARK_REFLECTED_${dep})
      list(APPEND dep_args --dep-headers ${entry})
      list(APPEND dep_headers ${hs})
    endif()
  endforeach()
  set(cache_args "")
  if(QUILLARK_REFLECT_CACHE_DIR)
    set(cache_args --cache-dir ${QUILLARK_REFLECT_CACHE_DIR})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${QUILLARK_REFLECTGEN} --module ${NAME} --root ${ROOT} --out ${gen} --headers ${listfile} ${dep_args} ${cache_args}
    DEPENDS ${reflected} ${dep_headers} ${QUILLARK_REFLECTGEN} ${QUILLARK_REFLECT_CACHE_MODULE} ${listfile}
    COMMENT "Reflecting ${NAME}"
    VERBATIM)
  if(TARGET ${NAME}_Objects)
    target_sources(${NAME}_Objects PRIVATE ${gencpps})
    target_include_directories(${NAME}_Headers INTERFACE ${gen})
  else()
    target_sources(${NAME} PRIVATE ${gencpps})
    target_include_directories(${NAME} PUBLIC ${gen})
  endif()
endfunction()

# An executable that links a module binding its own data (quillark_module_link_options OWN_DATA)
# must not copy that data: position-independent code reads another library's data through the
# global offset table, where code built for an executable (-fPIE) reads a copy the linker places
# in the executable, which the module would not see. Tests, benchmarks and tools build so.
# (NoExecutableCopiesTheDataOfAModule checks the built executables.)
function(quillark_reads_module_data TARGET)
  target_compile_options(${TARGET} PRIVATE -fPIC)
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
  quillark_reads_module_data(${NAME})
  target_link_libraries(${NAME} PRIVATE ${T_DEPS} QuillarkBuildPaths GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${NAME} PRIVATE ${DIR})
  target_compile_definitions(${NAME} PRIVATE "QUILLARK_MODULE_NAME=\"${NAME}\"")
  quillark_warnings(${NAME})
  if(T_REFLECT)
    quillark_reflect(${NAME} ${DIR} "${hdrs}" ${T_DEPS})
  endif()
  separate_arguments(code_flags UNIX_COMMAND "${QUILLARK_TEST_CODE_FLAGS}")
  target_compile_options(${NAME} PRIVATE ${code_flags})
  quillark_pch(${NAME} OWN <gtest/gtest.h> DEPS ${T_DEPS})
  if(QUILLARK_TEST_SHARDS)
    quillark_test_shards(${NAME} ${srcs})
  else()
    gtest_discover_tests(${NAME} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 120 LABELS ${NAME})
  endif()
endfunction()

# Registers test executable NAME as ctest tests NAME.1of<N> ... NAME.<N>of<N>, each running one
# gtest shard (every N-th case), N from the cases its SOURCES declare. A failing shard prints
# only its failing cases; run one case with the executable's --gtest_filter.
function(quillark_test_shards NAME)
  set(cases 0)
  foreach(src ${ARGN})
    file(STRINGS ${src} found REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
    list(LENGTH found n)
    math(EXPR cases "${cases} + ${n}")
  endforeach()
  math(EXPR shards "(${cases} + ${QUILLARK_TEST_CASES_PER_SHARD} - 1) / ${QUILLARK_TEST_CASES_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(test ${NAME}.${number}of${shards})
    add_test(NAME ${test} COMMAND ${NAME} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 600 LABELS ${NAME})
  endforeach()
endfunction()

# quillark_benchmark(NAME DIR [REFLECT] DEPS ...): one Google Benchmark executable from every .cpp below DIR.
# Not registered with ctest: benchmarks are run by hand (README).
function(quillark_benchmark NAME DIR)
  cmake_parse_arguments(B "REFLECT" "" "DEPS" ${ARGN})
  quillark_require_modules("Benchmark ${NAME}" ${B_DEPS})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${DIR}/*.cpp)
  add_executable(${NAME} ${srcs})
  quillark_reads_module_data(${NAME})
  if(B_REFLECT)
    file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${DIR}/*.h)
    quillark_reflect(${NAME} ${DIR} "${hdrs}" ${B_DEPS})
  endif()
  target_link_libraries(${NAME} PRIVATE ${B_DEPS} QuillarkBuildPaths benchmark::benchmark QuillarkBenchmarkMain)
  target_include_directories(${NAME} PRIVATE ${DIR})
  target_compile_definitions(${NAME} PRIVATE "QUILLARK_MODULE_NAME=\"${NAME}\"")
  quillark_warnings(${NAME})
  separate_arguments(code_flags UNIX_COMMAND "${QUILLARK_BENCHMARK_CODE_FLAGS}")
  target_compile_options(${NAME} PRIVATE ${code_flags})
  quillark_pch(${NAME} OWN <benchmark/benchmark.h> DEPS ${B_DEPS})
endfunction()

# Adds each listed folder that already has a CMakeLists.txt, so modules can land one by one.
macro(quillark_subdirs)
  foreach(d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endmacro()
