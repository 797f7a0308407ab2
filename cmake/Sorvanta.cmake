include_guard(GLOBAL)

# sorvanta_embutir(<target> SIMBOLO <name> BASE <dir> [BROTLI|CSP]
#                  (ARQUIVOS <files...> | PASTA DEPENDS <files...>))
# Generates a source that carries the files' bytes, keyed by their path below BASE
# with a leading "/", and adds it to <target>. PASTA takes every file below BASE at
# build time (for build output whose names are not known in advance), redone when
# DEPENDS changes. CSP stores each file's script-hash policy source instead of its
# bytes. See tools/embutir.cpp for the layout.
function(sorvanta_embutir alvo)
  cmake_parse_arguments(E "BROTLI;CSP;PASTA" "SIMBOLO;BASE" "ARQUIVOS;DEPENDS" ${ARGN})
  set(saida "${CMAKE_CURRENT_BINARY_DIR}/embutido_${E_SIMBOLO}.cpp")
  set(flags "")
  if(E_BROTLI)
    list(APPEND flags "--brotli")
  endif()
  if(E_CSP)
    list(APPEND flags "--csp")
  endif()
  if(E_PASTA)
    set(origem --pasta)
    set(dependencias ${E_DEPENDS})
  else()
    set(lista "${CMAKE_CURRENT_BINARY_DIR}/embutido_${E_SIMBOLO}.lista")
    string(REPLACE ";" "\n" conteudo "${E_ARQUIVOS}")
    file(GENERATE OUTPUT "${lista}" CONTENT "${conteudo}\n")
    set(origem --lista "${lista}")
    set(dependencias ${E_ARQUIVOS} "${lista}")
  endif()
  add_custom_command(
    OUTPUT "${saida}"
    COMMAND embutir ${flags} --simbolo "${E_SIMBOLO}" --base "${E_BASE}" ${origem} --saida "${saida}"
    DEPENDS embutir ${dependencias}
    COMMENT "Embedding ${E_SIMBOLO}"
    VERBATIM)
  target_sources(${alvo} PRIVATE "${saida}")
endfunction()

# The test programs labelled `threads`, the ones that start threads: the
# ThreadSanitizer build builds and runs only these.
add_custom_target(testes_threads)

# sorvanta_teste(<name> SOURCES <files...> LIBS <libs...> [LABELS <labels...>] [FILTRO <gtest filter>])
# FILTRO leaves out of the discovered tests the cases that only a run of their own
# can check (under fault injection, say).
function(sorvanta_teste nome)
  cmake_parse_arguments(T "" "FILTRO" "SOURCES;LIBS;LABELS" ${ARGN})
  set(filtro "")
  if(T_FILTRO)
    set(filtro TEST_FILTER "${T_FILTRO}")
  endif()
  add_executable(${nome} ${T_SOURCES})
  if("threads" IN_LIST T_LABELS)
    add_dependencies(testes_threads ${nome})
  endif()
  target_link_libraries(${nome} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  # Each case is a ctest test of its own; one that skipped its check (GTEST_SKIP)
  # is reported Skipped, never Passed. A program run as one test instead has to
  # exit with a SKIP_RETURN_CODE of its own.
  # An empty LABELS would take the next property's name for its value.
  set(propriedades SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  if(T_LABELS)
    list(APPEND propriedades LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${nome} DISCOVERY_TIMEOUT 60 ${filtro} PROPERTIES ${propriedades})
endfunction()
