#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "privacidade/regras/cartas.hpp"

namespace privacidade {
namespace {

std::string endereco_do_link(std::string_view para) {
  const std::string link = link_mailto(para, Carta{});
  return link.substr(7, link.find("?subject=") - 7);
}

TEST(Mailto, Destinatario) {
  struct Caso {
    const char* para;
    const char* codificado;
  };
  const std::vector<Caso> casos = {
      {"privacy@acme.com", "privacy@acme.com"},
      {"  priv acy@acme.com ", "privacy@acme.com"},
      {"a\tb\u00a0c@x.y", "abc@x.y"},
      {"a\u2028b\u3000@x\u200a.y", "ab@x.y"},
      {"\"a#b&c<d>e?f\"@x.y", "abcdef@x.y"},
      {"a,b;c:d%e@x.y", "a%2Cb%3Bc%3Ad%25e@x.y"},
      {"a+b@x.y", "a%2Bb@x.y"},
      {"jos\u00e9@x.y", "jos%C3%A9@x.y"},
      {"", ""},
      {" \t ", ""},
      {"a?subject=x&body=y@x.y", "asubject%3Dxbody%3Dy@x.y"},
      {"a%40b@x.y", "a%2540b@x.y"},
  };
  for (const auto& c : casos) EXPECT_EQ(endereco_do_link(c.para), c.codificado) << c.para;
  EXPECT_TRUE(link_mailto("", Carta{}).starts_with("mailto:?subject="));
}

TEST(Mailto, AssuntoECorpo) {
  struct Caso {
    const char* assunto;
    const char* corpo;
    const char* link;
  };
  const std::vector<Caso> casos = {
      {"", "", "mailto:a@b?subject=&body="},
      {"A & b", "x y\n", "mailto:a@b?subject=A%20%26%20b&body=x%20y%0D%0A"},
      {"Pedido de eliminação", "é", "mailto:a@b?subject=Pedido%20de%20elimina%C3%A7%C3%A3o&body=%C3%A9"},
      {"1+1", "a+b\r\nc", "mailto:a@b?subject=1%2B1&body=a%2Bb%0D%0D%0Ac"},
      {"x", "-._~/?#=", "mailto:a@b?subject=x&body=-._~%2F%3F%23%3D"},
      // The subject is one line whatever it holds; the body keeps its breaks.
      {"a\nb", "a\nb", "mailto:a@b?subject=a%20b&body=a%0D%0Ab"},
      {"a\r\nb\rc", "", "mailto:a@b?subject=a%20b%20c&body="},
      {"a\u2028b\u2029c\u0085d\ve\ff", "", "mailto:a@b?subject=a%20b%20c%20d%20e%20f&body="},
      {"Cc: x\nBcc: y", "", "mailto:a@b?subject=Cc%3A%20x%20Bcc%3A%20y&body="},
  };
  for (const auto& c : casos) EXPECT_EQ(link_mailto("a@b", Carta{c.assunto, c.corpo, Idioma::en}), c.link) << c.assunto;
}

TEST(Mailto, CartaInteiraSemLimite) {
  Carta c{"s", std::string(100000, 'x') + "\n", Idioma::pt};
  const std::string link = link_mailto("a@b", c);
  EXPECT_TRUE(link.ends_with(std::string(1000, 'x') + "%0D%0A"));
  EXPECT_EQ(link.size(), std::string("mailto:a@b?subject=s&body=").size() + 100000 + 6);
  EXPECT_EQ(link_mailto("a@b", Carta{"s", "b", Idioma::pt}), link_mailto("a@b", Carta{"s", "b", Idioma::es}));
}

}  // namespace
}  // namespace privacidade
