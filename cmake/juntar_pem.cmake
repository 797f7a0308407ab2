# cmake -DSAIDA=<file> -DFONTES=<a|b|...> -P juntar_pem.cmake
# Concatenates PEM files, each ending with a line break, into SAIDA.
string(REPLACE "|" ";" FONTES "${FONTES}")
set(tudo "")
foreach(f IN LISTS FONTES)
  file(READ "${f}" texto)
  if(NOT texto MATCHES "\n$")
    string(APPEND texto "\n")
  endif()
  string(APPEND tudo "${texto}")
endforeach()
file(WRITE "${SAIDA}" "${tudo}")
