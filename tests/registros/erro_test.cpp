/*
 * Checks how command errors become JSON, and that system error texts stay in English whatever
 * locale is active.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cerrno>

#include "privacidade/registros/erro.hpp"

using namespace privacidade;

TEST(ErroComando, SerializaComErroPrimeiro) {
  // The name of the second field depends on the kind of error: id, mensagem or url. vazio has
  // none, and an empty url is still written.
  EXPECT_EQ(serializar_erro(ErroComando::vazio()), R"({"erro":"vazio"})");
  EXPECT_EQ(serializar_erro(ErroComando::nao_existe("a\"b")), R"({"erro":"nao_existe","id":"a\"b"})");
  EXPECT_EQ(serializar_erro(ErroComando::disco("poisoned lock: another task failed inside")),
            R"({"erro":"disco","mensagem":"poisoned lock: another task failed inside"})");
  EXPECT_EQ(serializar_erro(ErroComando::rede("x\ny")), R"({"erro":"rede","mensagem":"x\ny"})");
  EXPECT_EQ(serializar_erro(ErroComando::endereco_nao_permitido("")), R"({"erro":"endereco_nao_permitido","url":""})");
}

TEST(ErroComando, TextoDoSistemaNaoDependeDoLocale) {
  EXPECT_EQ(texto_do_sistema(ENOENT), "No such file or directory (os error 2)");
  const char* antes = std::setlocale(LC_ALL, nullptr);
  // The pointer from setlocale may be invalidated by the next call, so the name is copied before
  // the loop changes the locale.
  std::string guardado = antes ? antes : "C";
  // Whatever locale the toolkit picks, the text stays the same.
  for (const char* nome : {"pt_BR.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
    // If a locale is not installed, setlocale returns null and changes nothing, so the check then
    // runs under the one already active.
    std::setlocale(LC_ALL, nome);
    EXPECT_EQ(texto_do_sistema(EISDIR), "Is a directory (os error 21)");
  }
  std::setlocale(LC_ALL, guardado.c_str());
  EXPECT_EQ(texto_do_sistema(99999), "Unknown error 99999 (os error 99999)");
}
