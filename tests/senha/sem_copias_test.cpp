// Whether a password checked through the bridge leaves a copy behind in our memory.
//
// This program replaces the allocation functions: while a check runs, every block
// freed through operator delete is searched for the password before it goes back,
// and once the check is over so is every block still alive and the stack below the
// test on the loop's thread and on the pool's thread. libcurl and OpenSSL allocate
// with malloc: outside the sanitizers, which own malloc, the blocks they free
// (and the C library's) are searched too, but their live blocks are not.
//
// A copy is found as
// - any 8 bytes in a row of the password, or of its escaped form in the argument
//   text, or the whole argument text, anywhere in a block;
// - a small string (the standard library keeps up to 15 bytes inside the string
//   object, whose pointer then points at its own buffer) holding the password, or
//   from 5 bytes up, what a move leaves of it: the first byte zeroed, the rest
//   still there;
// - a block of operator new (where a string keeps a long text) that starts with
//   the password and its terminating zero.
// Shorter than 8 bytes and outside a string, a few bytes of a password cannot be
// told from any other bytes. Every live block stays on a list here, so this program
// leaves leaks to the others.
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "comandos.hpp"
#include "laco_falso.hpp"
#include "plataforma/janela.hpp"
#include "privacidade/senha/senha.hpp"
#include "senha_comando.hpp"
#include "servidor_https.hpp"

namespace varredura {

// Every block carries this header just before the address handed out; the live
// blocks form one list through it.
struct Cabecalho {
  Cabecalho* anterior;
  Cabecalho* proximo;
  std::size_t tamanho;
  std::size_t recuo;  // from the start of the malloc'd area to the block
};
static_assert(sizeof(Cabecalho) == 32);

std::atomic_flag trava = ATOMIC_FLAG_INIT;
Cabecalho lista{&lista, &lista, 0, 0};

struct Travado {
  Travado() {
    while (trava.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Travado() { trava.clear(std::memory_order_release); }
};

// What is searched for, all in static storage so that the search itself leaves
// nothing on the heap or on the stack.
constexpr std::size_t MAXIMO = 512;
struct Alvo {
  unsigned char senha[MAXIMO];
  std::size_t n = 0;
  unsigned char escapada[MAXIMO];
  std::size_t n_escapada = 0;
  unsigned char argumentos[MAXIMO];
  std::size_t n_argumentos = 0;
};
Alvo alvo;
std::atomic<bool> armado{false};
std::atomic<std::size_t> achados{0};

// The search reads blocks and stacks that other threads wrote, and memory left
// unwritten, on purpose: neither sanitizer is to watch it (watched by
// ThreadSanitizer, every byte of it would also cost minutes).
#define SEM_SANITIZADOR gnu::no_sanitize_address, gnu::no_sanitize_thread

[[SEM_SANITIZADOR]] bool iguais(const unsigned char* a, const unsigned char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

[[SEM_SANITIZADOR]] bool contem(const unsigned char* p, std::size_t tamanho, const unsigned char* agulha, std::size_t n) {
  if (n == 0 || n > tamanho) return false;
  for (std::size_t i = 0; i + n <= tamanho; ++i)
    if (p[i] == agulha[0] && iguais(p + i, agulha, n)) return true;
  return false;
}

[[SEM_SANITIZADOR]] bool alguma_janela_de_oito(const unsigned char* p, std::size_t tamanho, const unsigned char* texto, std::size_t n) {
  for (std::size_t k = 0; k + 8 <= n; ++k)
    if (contem(p, tamanho, texto + k, 8)) return true;
  return false;
}

// A libstdc++ string object at `o` whose pointer points at its own inner buffer:
// one that holds the password, or one emptied by a move that holds all of it but
// the first byte. A move leaves too few bytes of a password under 5 bytes to tell
// them from what any other emptied string left behind.
[[SEM_SANITIZADOR]] bool string_pequena_com_a_senha(const unsigned char* p, std::size_t tamanho, std::size_t o) {
  const std::size_t n = alvo.n;
  if (n == 0 || n > 15 || o + 32 > tamanho) return false;
  std::uintptr_t ponteiro;
  std::size_t comprimento;
  std::memcpy(&ponteiro, p + o, sizeof ponteiro);
  std::memcpy(&comprimento, p + o + 8, sizeof comprimento);
  const unsigned char* buffer = p + o + 16;
  if (ponteiro != reinterpret_cast<std::uintptr_t>(buffer)) return false;
  if (comprimento == n && iguais(buffer, alvo.senha, n)) return true;
  return n >= 5 && comprimento == 0 && buffer[0] == 0 && iguais(buffer + 1, alvo.senha + 1, n - 1);
}

[[SEM_SANITIZADOR]] bool tem_copia(const unsigned char* p, std::size_t tamanho, bool buffer_de_string) {
  const Alvo& a = alvo;
  if (a.n == 0) return false;
  if (alguma_janela_de_oito(p, tamanho, a.senha, a.n)) return true;
  if (alguma_janela_de_oito(p, tamanho, a.escapada, a.n_escapada)) return true;
  if (contem(p, tamanho, a.argumentos, a.n_argumentos)) return true;
  // A short argument text moved out of a small string keeps all but its first byte.
  if (a.n_argumentos <= 15 && contem(p, tamanho, a.argumentos + 1, a.n_argumentos - 1)) return true;
  if (buffer_de_string && tamanho > a.n && iguais(p, a.senha, a.n) && p[a.n] == 0) return true;
  for (std::size_t o = 0; o + 32 <= tamanho; o += 8)
    if (string_pequena_com_a_senha(p, tamanho, o)) return true;
  return false;
}

void* alocar(std::size_t tamanho, std::size_t alinhamento, bool lancar) {
  const std::size_t recuo = alinhamento > sizeof(Cabecalho) ? alinhamento : sizeof(Cabecalho);
  void* base = nullptr;
  if (alinhamento > alignof(std::max_align_t)) {
    const std::size_t total = (recuo + tamanho + alinhamento - 1) / alinhamento * alinhamento;
    base = std::aligned_alloc(alinhamento, total);
  } else {
    base = std::malloc(recuo + tamanho);
  }
  if (!base) {
    if (lancar) throw std::bad_alloc();
    return nullptr;
  }
  auto* bloco = static_cast<unsigned char*>(base) + recuo;
  auto* c = reinterpret_cast<Cabecalho*>(bloco) - 1;
  c->tamanho = tamanho;
  c->recuo = recuo;
  Travado t;
  c->anterior = &lista;
  c->proximo = lista.proximo;
  lista.proximo->anterior = c;
  lista.proximo = c;
  return bloco;
}

void liberar(void* p) noexcept {
  if (!p) return;
  auto* c = static_cast<Cabecalho*>(p) - 1;
  {
    // The search too holds the lock under which the target is written: the pool's
    // thread lets go of a finished job only after it has answered, so its frees
    // may still be searched while the test sets up the next password.
    Travado t;
    c->anterior->proximo = c->proximo;
    c->proximo->anterior = c->anterior;
    if (armado.load() && tem_copia(static_cast<unsigned char*>(p), c->tamanho, true)) achados.fetch_add(1);
  }
  std::free(static_cast<unsigned char*>(p) - c->recuo);
}

// Blocks still alive that hold the password.
std::size_t nos_vivos() {
  std::size_t n = 0;
  Travado t;
  for (Cabecalho* c = lista.proximo; c != &lista; c = c->proximo)
    if (tem_copia(reinterpret_cast<unsigned char*>(c + 1), c->tamanho, true)) ++n;
  return n;
}

// The stack below the caller: whatever the functions it called left there. The
// array is left unwritten on purpose, so that it reads what lies under it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
[[gnu::noinline, SEM_SANITIZADOR]] std::size_t na_pilha() {
  volatile unsigned char area[128 * 1024];
  return tem_copia(const_cast<const unsigned char*>(area), sizeof area, false) ? 1 : 0;
}
#pragma GCC diagnostic pop

}  // namespace varredura

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Outside the sanitizers, which own malloc, the blocks that libcurl, OpenSSL
// and the C library free go through here too, searched as they go.
extern "C" {
void __libc_free(void* p) noexcept;
void* __libc_realloc(void* p, std::size_t n) noexcept;

// A string's own buffer comes from operator new: a block of C's that starts with a
// short password and a zero is a small number in some structure of theirs.
void free(void* p) noexcept {
  if (p && varredura::armado.load()) {
    varredura::Travado t;
    if (varredura::tem_copia(static_cast<unsigned char*>(p), malloc_usable_size(p), false)) varredura::achados.fetch_add(1);
  }
  __libc_free(p);
}

void* realloc(void* p, std::size_t n) noexcept {
  if (p && varredura::armado.load()) {
    varredura::Travado t;
    if (varredura::tem_copia(static_cast<unsigned char*>(p), malloc_usable_size(p), false)) varredura::achados.fetch_add(1);
  }
  return __libc_realloc(p, n);
}
}
#endif

void* operator new(std::size_t n) { return varredura::alocar(n, alignof(std::max_align_t), true); }
void* operator new[](std::size_t n) { return varredura::alocar(n, alignof(std::max_align_t), true); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return varredura::alocar(n, alignof(std::max_align_t), false);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return varredura::alocar(n, alignof(std::max_align_t), false);
}
void* operator new(std::size_t n, std::align_val_t a) { return varredura::alocar(n, static_cast<std::size_t>(a), true); }
void* operator new[](std::size_t n, std::align_val_t a) {
  return varredura::alocar(n, static_cast<std::size_t>(a), true);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return varredura::alocar(n, static_cast<std::size_t>(a), false);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return varredura::alocar(n, static_cast<std::size_t>(a), false);
}
void operator delete(void* p) noexcept { varredura::liberar(p); }
void operator delete[](void* p) noexcept { varredura::liberar(p); }
void operator delete(void* p, std::size_t) noexcept { varredura::liberar(p); }
void operator delete[](void* p, std::size_t) noexcept { varredura::liberar(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { varredura::liberar(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { varredura::liberar(p); }
void operator delete(void* p, std::align_val_t) noexcept { varredura::liberar(p); }
void operator delete[](void* p, std::align_val_t) noexcept { varredura::liberar(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { varredura::liberar(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { varredura::liberar(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { varredura::liberar(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { varredura::liberar(p); }

namespace {

using namespace sorvanta;
using namespace sorvanta::plataforma;
using varredura::alvo;

// Pieces of a password: as it is, and as the page's JSON carries it.
struct Pedaco {
  std::string_view senha;
  std::string_view escapado;
};
constexpr Pedaco PEDACOS[] = {
    {"q", "q"},
    {"\"", "\\\""},
    {"\xC3\xA9", "\\u00e9"},
    {"\xD0\x96", "\xD0\x96"},
    {"\\", "\\\\"},
    {"\xF0\x9F\x98\x80", "\\ud83d\\ude00"},
    {"\xC3\xA7", "\xC3\xA7"},
    {"Z", "Z"},
    {"\xC3\x9F", "\xC3\x9F"},
    {"7", "7"},
};
constexpr std::string_view ENCHIMENTO = "wXy";

void anexar(unsigned char* destino, std::size_t& n, std::string_view s) {
  std::memcpy(destino + n, s.data(), s.size());
  n += s.size();
}

// A password of exactly `tamanho` bytes, with the pieces that fit in turn and
// ASCII letters for the rest, and the argument text the page sends for it, its
// string between `antes` and `depois`.
void montar(std::size_t tamanho, std::string_view depois = "}", std::string_view antes = R"({"senha":)") {
  varredura::Travado t;
  alvo.n = alvo.n_escapada = 0;
  for (std::size_t i = 0;; ++i) {
    const Pedaco& p = PEDACOS[i % std::size(PEDACOS)];
    if (alvo.n + p.senha.size() > tamanho) break;
    anexar(alvo.senha, alvo.n, p.senha);
    anexar(alvo.escapada, alvo.n_escapada, p.escapado);
  }
  for (std::size_t i = 0; alvo.n < tamanho; ++i) {
    const std::string_view letra = ENCHIMENTO.substr(i % ENCHIMENTO.size(), 1);
    anexar(alvo.senha, alvo.n, letra);
    anexar(alvo.escapada, alvo.n_escapada, letra);
  }
  alvo.n_argumentos = 0;
  anexar(alvo.argumentos, alvo.n_argumentos, antes);
  anexar(alvo.argumentos, alvo.n_argumentos, "\"");
  anexar(alvo.argumentos, alvo.n_argumentos,
         std::string_view(reinterpret_cast<const char*>(alvo.escapada), alvo.n_escapada));
  anexar(alvo.argumentos, alvo.n_argumentos, "\"");
  anexar(alvo.argumentos, alvo.n_argumentos, depois);
}

std::string_view senha_atual() { return {reinterpret_cast<const char*>(alvo.senha), alvo.n}; }

// A window whose loop is the test's own queue.
class JanelaDeTeste final : public Janela {
 public:
  explicit JanelaDeTeste(teste::LacoFalso& laco) : laco_(laco.despachante()) {}

 protected:
  int executar_impl(const Contexto&) override { return 0; }
  void despachar_impl(std::function<void()> f) override { laco_(std::move(f)); }
  void minimizar_impl() override {}
  void alternar_maximizar_impl() override {}
  void fechar_impl() override {}
  privacidade::Resultado<privacidade::Nada, std::string> arrastar_impl() override { return privacidade::Nada{}; }
  void dialogo_impl(PedidoDeDialogo, std::function<void(std::optional<std::string>)> pronto) override {
    pronto(std::nullopt);
  }

 private:
  Despachante laco_;
};

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer's runtime now and then spills the vector registers into frames
// of its own, and they still hold the last bytes a memcpy moved (the argument
// text's, say): there the stacks are searched by the other builds only. It looks
// for races, which do not depend on the password's length: a few lengths around
// the small-string limit, and the search stays fast.
constexpr bool PILHAS = false;
constexpr std::size_t TAMANHOS[] = {1, 5, 8, 15, 16, 17, 40};
#else
constexpr bool PILHAS = true;
constexpr auto TAMANHOS = [] {
  std::array<std::size_t, 40> t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = i + 1;
  return t;
}();
#endif

// The GLib buffer that the bridge copies the argument text out of.
char texto_da_ponte[varredura::MAXIMO];

enum class Rota { conferir, sem_permissao, sem_contexto, sem_gerenciador };

class SemCopias : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"})
      unsetenv(v);
  }

  // Hands the call over as the bridge does, waits for its one reply and for the pool
  // to let go of it, and counts the copies left: freed, alive, on either stack.
  std::size_t copias_de_uma_chamada(Rota rota, const Verificador& verificar, PoolBloqueante& pool,
                                    std::string* resposta) {
    std::size_t n = 0;
    const std::size_t tamanho = alvo.n_argumentos;
    std::memcpy(texto_da_ponte, alvo.argumentos, tamanho);

    JanelaDeTeste janela(laco_);
    Gerenciador gerenciador;
    if (rota != Rota::sem_gerenciador) {
      gerenciador = [&](Chamada c) {
        gerenciador_de_comandos(estado_, laco_.despachante(), std::move(c), [&](Chamada c2, Despachante d) {
          conferir_senha(std::move(c2), std::move(d), verificar, pool);
        });
      };
    }
    if (rota != Rota::sem_contexto) janela.executar(contexto_, gerenciador);
    const Chamador nosso{"main", "main", true, "sorvanta://localhost/"};
    const Chamador alheio{"main", "main", false, "https://exemplo.com/"};

    bool respondeu = false;
    varredura::achados = 0;
    varredura::armado = true;
    janela.entregar("conferir_senha", privacidade::tomar_segredo(texto_da_ponte, tamanho),
                    rota == Rota::sem_permissao ? alheio : nosso, [&](Resposta r) {
                      respondeu = true;
                      if (resposta) *resposta = r.json;
                    });
    EXPECT_TRUE(laco_.rodar_ate([&] { return respondeu; }));
    // The one pool thread runs this after the check's job has let go of everything.
    std::atomic<std::size_t> na_pilha_do_pool{0};
    bool pool_livre = false;
    executar_e_aguardar<int>(
        pool, laco_.despachante(),
        [&] {
          na_pilha_do_pool = varredura::na_pilha();
          return 0;
        },
        [&](Desfecho<int>) { pool_livre = true; });
    EXPECT_TRUE(laco_.rodar_ate([&] { return pool_livre; }));
    while (laco_.rodar_um(std::chrono::milliseconds(0))) {
    }
    varredura::armado = false;
    n += varredura::achados.load();
    if (PILHAS) {
      n += na_pilha_do_pool.load();
      n += varredura::na_pilha();
    }
    n += varredura::nos_vivos();
    return n;
  }

  Contexto contexto_ = std::move(gerar_contexto(TabelaDeRecursos{}).valor());
  Estado estado_{privacidade::PastaDeDados::abrir(std::filesystem::temp_directory_path() / "sorvanta-sem-copias").valor(),
                 privacidade::Dados{}};
  teste::Autoridade ca_;
  teste::LacoFalso laco_;
};

// A short string left on the stack as a function ends.
[[gnu::noinline]] void deixar_na_pilha() {
  std::string s(senha_atual());
  asm volatile("" : : "r"(s.data()) : "memory");
}

// The scan itself: copies made on purpose are found where they lie.
TEST_F(SemCopias, AVarreduraAchaCopiasDeixadas) {
  montar(11);
  deixar_na_pilha();
  EXPECT_EQ(varredura::na_pilha(), 1u) << "a copy on the stack";

  struct Caso {
    const char* nome;
    std::size_t tamanho;
    void (*deixar)();
  };
  const Caso casos[] = {
      {"curta num objeto", 5, [] { delete new std::string(senha_atual()); }},
      {"curta movida", 13,
       [] {
         auto* s = new std::string(senha_atual());
         std::string outra = std::move(*s);
         privacidade::apagar_segredo(outra);
         delete s;
       }},
      {"longa", 33, [] { delete new std::string(senha_atual()); }},
      {"dentro de outro texto", 20,
       [] {
         std::string s = "antes ";
         s.append(senha_atual()).append(" depois");
       }},
      {"argumentos curtos movidos", 1,
       [] {
         std::string a(reinterpret_cast<const char*>(alvo.argumentos), alvo.n_argumentos);
         std::string b = std::move(a);
         auto* c = new std::string(std::move(b));
         privacidade::apagar_segredo(*c);
         delete c;
         // `a` and `b` stay on the stack as they were left.
       }},
  };
  for (const auto& c : casos) {
    montar(c.tamanho);
    varredura::achados = 0;
    varredura::armado = true;
    c.deixar();
    // The very next call: unoptimised, even an atomic's store is a call of its own,
    // whose frame would land on what `deixar` left and overwrite it first.
    const std::size_t na_pilha = varredura::na_pilha();
    varredura::armado = false;
    EXPECT_GT(varredura::achados.load() + na_pilha, 0u) << c.nome;
  }

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  montar(20);
  varredura::achados = 0;
  varredura::armado = true;
  void* de_c = std::malloc(64);
  std::memcpy(de_c, alvo.senha, alvo.n);
  asm volatile("" : : "r"(de_c) : "memory");
  std::free(de_c);
  varredura::armado = false;
  EXPECT_EQ(varredura::achados.load(), 1u) << "a copy in a block of malloc";
#endif

  montar(9);
  auto* viva = new std::string(senha_atual());
  EXPECT_EQ(varredura::nos_vivos(), 1u);
  privacidade::apagar_segredo(*viva);
  EXPECT_EQ(varredura::nos_vivos(), 0u);
  delete viva;
}

TEST_F(SemCopias, NenhumaCopiaDaSenhaDe1A40Bytes) {
  teste::ServidorHttps srv(ca_, [](const std::string& pedido) {
    // The range holds the password being checked, under its own suffix.
    const std::string digesto = privacidade::sha1_hex(senha_atual());
    if (pedido.find("GET /range/" + digesto.substr(0, 5) + " ") != 0) return teste::Roteiro{.status = 400};
    return teste::Roteiro{.corpo = "0000000000000000000000000000000000A:1\r\n" + digesto.substr(5) + ":7\r\n"};
  });
  privacidade::ServicoDeFaixas servico;
  servico.base = srv.base();
  servico.raizes_pem = ca_.pem();
  const Verificador no_servidor = [&servico](std::string_view s) { return privacidade::contar_vazamentos(s, servico); };
  privacidade::ServicoDeFaixas sem_rede = servico;
  sem_rede.base = "https://127.0.0.1:" + std::to_string(teste::porta_fechada()) + "/range/";
  const Verificador sem_servidor = [&sem_rede](std::string_view s) {
    return privacidade::contar_vazamentos(s, sem_rede);
  };
  PoolBloqueante pool(1);
  PoolBloqueante fechado(1);
  fechado.encerrar();

  struct Caso {
    const char* nome;
    Rota rota;
    const Verificador* verificar;
    PoolBloqueante* pool;
    std::string_view resposta;  // how the reply starts
  };
  const Caso casos[] = {
      {"vazou", Rota::conferir, &no_servidor, &pool, "{\"vezes\":7,"},
      {"rede", Rota::conferir, &sem_servidor, &pool, R"({"erro":"rede","mensagem":"io: Connection refused"})"},
      {"pool fechado", Rota::conferir, &no_servidor, &fechado, R"({"erro":"rede")"},
      {"sem permissao", Rota::sem_permissao, &no_servidor, &pool, "\"Command conferir_senha not allowed by ACL\""},
      {"sem contexto", Rota::sem_contexto, &no_servidor, &pool, "\"the window is not open\""},
      {"sem gerenciador", Rota::sem_gerenciador, &no_servidor, &pool, "\"Command conferir_senha not found\""},
  };
  for (const auto& c : casos) {
    for (std::size_t tamanho : TAMANHOS) {
      montar(tamanho);
      std::string resposta;
      EXPECT_EQ(copias_de_uma_chamada(c.rota, *c.verificar, *c.pool, &resposta), 0u)
          << c.nome << ", " << tamanho << " bytes";
      EXPECT_EQ(resposta.rfind(c.resposta, 0), 0u) << c.nome << ", " << tamanho << " bytes: " << resposta;
    }
  }
}

// Arguments that the check refuses after the password was read from them.
TEST_F(SemCopias, RecusaDepoisDeLerASenha) {
  PoolBloqueante pool(1);
  const Verificador nunca = [](std::string_view) -> privacidade::ResultadoComando<privacidade::Vazamentos> {
    ADD_FAILURE() << "the check must not start";
    return privacidade::Vazamentos{};
  };
  struct Caso {
    const char* nome;
    std::string_view depois;  // what follows the password's string in the text
    std::string_view resposta;
    std::string_view antes = R"({"senha":)";  // what precedes it
  };
  const Caso casos[] = {
      {"repetida com outro tipo", R"(,"senha":5})",
       "\"invalid args `senha` for command `conferir_senha`: invalid type: integer `5`, expected a string\""},
      {"virgula no fim", ",}", "\"invalid args for command `conferir_senha`: trailing comma at line 1 column "},
      {"texto a mais", "} x", "\"invalid args for command `conferir_senha`: trailing characters at line 1 column "},
      // Sent as anything but a string, the password is still the page's secret.
      {"numa lista", "]}",
       "\"invalid args `senha` for command `conferir_senha`: invalid type: sequence, expected a string\"", R"({"senha":[)"},
      {"num objeto", "}}", "\"invalid args `senha` for command `conferir_senha`: invalid type: map, expected a string\"",
       R"({"senha":{"a":)"},
      {"como chave", R"(:1}})", "\"invalid args `senha` for command `conferir_senha`: invalid type: map, expected a string\"",
       R"({"senha":{)"},
      {"numa lista estragada", "]", "\"invalid args for command `conferir_senha`: EOF while parsing an object at line 1 column ",
       R"({"senha":[)"},
  };
  for (const auto& c : casos) {
    for (std::size_t tamanho : {1u, 8u, 15u, 16u, 25u, 40u}) {
      montar(tamanho, c.depois, c.antes);
      std::string resposta;
      EXPECT_EQ(copias_de_uma_chamada(Rota::conferir, nunca, pool, &resposta), 0u) << c.nome << ", " << tamanho;
      EXPECT_EQ(resposta.rfind(c.resposta, 0), 0u) << c.nome << ": " << resposta;
    }
  }
}

}  // namespace
