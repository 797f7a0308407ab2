#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "privacidade/catalogo/catalogo.hpp"

namespace privacidade {

// Every byte outside A-Z a-z 0-9 - . _ ~ as "%" and two upper-case hex digits.
std::string codificar_url(std::string_view texto);

// Folds the accented Latin letters of U+00C0..U+00FC that have a plain ASCII
// base (À->A, ç->c, ...); every other character is copied as it is.
std::string tirar_acentos(std::string_view texto);

// The words of a name that can stand in an address path: pieces between single
// spaces, each reduced to ASCII letters, digits and apostrophes, empty pieces
// skipped. Produced lazily, one word per step of the iterator; the range only
// views the text, which must outlive it.
class PalavrasDoNome {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    iterator() = default;
    reference operator*() const { return palavra_; }
    pointer operator->() const { return &palavra_; }
    iterator& operator++() {
      avancar();
      return *this;
    }
    iterator operator++(int) {
      iterator antes = *this;
      avancar();
      return antes;
    }
    bool operator==(const iterator& outro) const { return fim_ == outro.fim_ && (fim_ || pos_ == outro.pos_); }

   private:
    friend class PalavrasDoNome;
    iterator(std::string_view texto) : texto_(texto), fim_(false) { avancar(); }
    void avancar();

    std::string_view texto_;
    std::size_t pos_ = 0;
    std::string palavra_;
    bool fim_ = true;
  };

  explicit PalavrasDoNome(std::string_view texto) : texto_(texto) {}
  iterator begin() const { return iterator(texto_); }
  iterator end() const { return iterator(); }

 private:
  std::string_view texto_;
};

inline PalavrasDoNome palavras_do_nome(std::string_view texto) { return PalavrasDoNome(texto); }

// The site's search address for one name, or none when the site has no search
// template or the name holds nothing but white space.
std::optional<std::string> link_de_busca(const Site& site, std::string_view nome);

// Whether an "https://" address points exactly at the host of a catalogue
// site's removal page or search template.
bool endereco_de_site(std::string_view endereco);

}  // namespace privacidade
