# Runs at install time. The desktop entry starts the program by its installed path,
# and that path is known only now: `cmake --install --prefix` may give another
# prefix than the one configured. A DESTDIR staging folder is not part of it.
#
# Set by the caller: MODELO_DO_ATALHO (the entry with @PROGRAMA_INSTALADO@ left
# open), NOME_DO_ATALHO, PASTA_DO_PROGRAMA, PASTA_DOS_ATALHOS, PASTA_DE_TRABALHO.

function(caminho_instalado pasta saida)
  if(IS_ABSOLUTE "${pasta}")
    set(${saida} "${pasta}" PARENT_SCOPE)
  else()
    set(${saida} "${CMAKE_INSTALL_PREFIX}/${pasta}" PARENT_SCOPE)
  endif()
endfunction()

caminho_instalado("${PASTA_DO_PROGRAMA}" pasta)
set(programa "${pasta}/sorvanta")
if(programa MATCHES "[\n\r\t]")
  message(FATAL_ERROR "The desktop entry cannot name a program whose path holds a line break or a tab: ${programa}")
endif()

# The Exec key's quoting: a path of plain characters stands as it is; any other
# goes in double quotes with ", `, $ and \ escaped by a backslash, and then, as in
# every string value, each backslash is doubled. A % is written %%.
if(programa MATCHES "^[A-Za-z0-9/._+-]+$")
  set(PROGRAMA_INSTALADO "${programa}")
else()
  set(citado "${programa}")
  string(REPLACE "\\" "\\\\" citado "${citado}")
  string(REPLACE "\"" "\\\"" citado "${citado}")
  string(REPLACE "`" "\\`" citado "${citado}")
  string(REPLACE "$" "\\$" citado "${citado}")
  string(REPLACE "\\" "\\\\" citado "${citado}")
  string(REPLACE "%" "%%" citado "${citado}")
  set(PROGRAMA_INSTALADO "\"${citado}\"")
endif()

set(gerado "${PASTA_DE_TRABALHO}/${NOME_DO_ATALHO}")
configure_file("${MODELO_DO_ATALHO}" "${gerado}" @ONLY)
caminho_instalado("${PASTA_DOS_ATALHOS}" destino)
file(INSTALL DESTINATION "${destino}" TYPE FILE FILES "${gerado}")
