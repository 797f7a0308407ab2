#include "privacidade/catalogo/busca.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace privacidade {

namespace {

bool nao_reservado(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Index = code point - U+00C0; 0 keeps the character as it is.
constexpr std::array<char, 61> DOBRAS = {
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',  // C0-CF
    0,   'N', 'O', 'O', 'O', 'O', 'O', 0,   0,   'U', 'U', 'U', 'U', 0,   0,   0,    // D0-DF
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // E0-EF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u',                 // F0-FC
};

// Decodes one UTF-8 sequence at `i`. A malformed byte decodes as itself with
// length 1 so that no input can stall or skip the scan.
char32_t ler_caractere(std::string_view s, std::size_t i, std::size_t& tamanho) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto continuacao = [&](std::size_t k) {
    return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
  };
  auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
  if (b0 < 0x80) {
    tamanho = 1;
    return b0;
  }
  if (b0 >= 0xC2 && b0 <= 0xDF && continuacao(1)) {
    tamanho = 2;
    return (static_cast<char32_t>(b0 & 0x1F) << 6) | byte(1);
  }
  if (b0 >= 0xE0 && b0 <= 0xEF && continuacao(1) && continuacao(2)) {
    char32_t c = (static_cast<char32_t>(b0 & 0x0F) << 12) | (byte(1) << 6) | byte(2);
    if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
      tamanho = 3;
      return c;
    }
  }
  if (b0 >= 0xF0 && b0 <= 0xF4 && continuacao(1) && continuacao(2) && continuacao(3)) {
    char32_t c = (static_cast<char32_t>(b0 & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      tamanho = 4;
      return c;
    }
  }
  tamanho = 1;
  return 0xFFFD;
}

bool espaco_branco(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The name's pieces between runs of white space, joined by single spaces.
std::string normalizar_espacos(std::string_view nome) {
  std::string saida;
  bool pendente = false;
  std::size_t i = 0;
  while (i < nome.size()) {
    std::size_t n = 1;
    char32_t c = ler_caractere(nome, i, n);
    if (espaco_branco(c)) {
      pendente = !saida.empty();
    } else {
      if (pendente) saida.push_back(' ');
      pendente = false;
      saida.append(nome.substr(i, n));
    }
    i += n;
  }
  return saida;
}

char minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string juntar(const std::vector<std::string>& palavras, char separador, bool capitalizar) {
  std::string saida;
  for (std::size_t k = 0; k < palavras.size(); ++k) {
    if (k > 0) saida.push_back(separador);
    for (std::size_t j = 0; j < palavras[k].size(); ++j) {
      char c = minuscula(palavras[k][j]);
      if (capitalizar && j == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      saida.push_back(c);
    }
  }
  return saida;
}

std::string substituir(std::string_view texto, std::string_view marca, std::string_view valor) {
  std::string saida;
  std::size_t i = 0;
  while (true) {
    std::size_t achou = texto.find(marca, i);
    if (achou == std::string_view::npos) break;
    saida.append(texto.substr(i, achou - i));
    saida.append(valor);
    i = achou + marca.size();
  }
  saida.append(texto.substr(i));
  return saida;
}

}  // namespace

std::string codificar_url(std::string_view texto) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string saida;
  saida.reserve(texto.size() * 3);
  for (char ch : texto) {
    const auto c = static_cast<unsigned char>(ch);
    if (nao_reservado(c)) {
      saida.push_back(ch);
    } else {
      saida.push_back('%');
      saida.push_back(HEX[c >> 4]);
      saida.push_back(HEX[c & 0x0F]);
    }
  }
  return saida;
}

std::string tirar_acentos(std::string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t n = 1;
    char32_t c = ler_caractere(texto, i, n);
    if (n == 2 && c >= 0xC0 && c <= 0xFC && DOBRAS[c - 0xC0] != 0)
      saida.push_back(DOBRAS[c - 0xC0]);
    else
      saida.append(texto.substr(i, n));
    i += n;
  }
  return saida;
}

void PalavrasDoNome::iterator::avancar() {
  while (pos_ <= texto_.size()) {
    std::size_t fim = texto_.find(' ', pos_);
    if (fim == std::string_view::npos) fim = texto_.size();
    std::string_view pedaco = texto_.substr(pos_, fim - pos_);
    pos_ = fim + 1;
    palavra_.clear();
    for (char c : pedaco)
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'')
        palavra_.push_back(c);
    if (!palavra_.empty()) return;
  }
  fim_ = true;
  palavra_.clear();
}

std::optional<std::string> link_de_busca(const Site& site, std::string_view nome) {
  if (!site.busca) return std::nullopt;
  const std::string inteiro = normalizar_espacos(nome);
  if (inteiro.empty()) return std::nullopt;
  const std::string sem_acentos = tirar_acentos(inteiro);
  std::vector<std::string> palavras;
  for (const std::string& p : palavras_do_nome(sem_acentos)) palavras.push_back(p);

  std::string link = substituir(*site.busca, "{q}", codificar_url(inteiro));
  link = substituir(link, "{Hifen}", codificar_url(juntar(palavras, '-', true)));
  link = substituir(link, "{hifen}", codificar_url(juntar(palavras, '-', false)));
  link = substituir(link, "{sublinhado}", codificar_url(juntar(palavras, '_', false)));
  return link;
}

}  // namespace privacidade
