// A second start asks the running program, over the session bus, to bring its
// window to the front. The running program here is this same executable started
// with --dono: a GApplication of the product's id on a session bus of the test's
// own, which answers, or quits the moment it is asked, as a program does that is
// closed between the second start's lock and its call.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "plataforma/janela.hpp"
#include "privacidade/configuracao.hpp"

namespace {

constexpr std::string_view RESPONDE = "responde";
constexpr std::string_view SAI = "sai";

// The running program: registers the id, says "pronto", and on each activation
// says "ativado" and goes on, or quits at once without answering.
int ser_o_dono(std::string_view modo) {
  GApplication* app = g_application_new(privacidade::configuracao::ID_APLICATIVO, G_APPLICATION_DEFAULT_FLAGS);
  static bool sair;
  sair = modo == SAI;
  g_signal_connect(app, "activate", G_CALLBACK(+[](GApplication*, gpointer) {
                     if (sair) ::_exit(0);
                     std::puts("ativado");
                     std::fflush(stdout);
                   }),
                   nullptr);
  GError* erro = nullptr;
  if (!g_application_register(app, nullptr, &erro) || g_application_get_is_remote(app)) {
    std::fprintf(stderr, "not the primary instance: %s\n", erro ? erro->message : "another owns the id");
    return 1;
  }
  std::puts("pronto");
  std::fflush(stdout);
  GMainLoop* laco = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(laco);
  return 0;
}

// One line of a child's output, without its newline; empty at its end.
std::string linha(GDataInputStream* s) {
  gsize n = 0;
  char* l = g_data_input_stream_read_line(s, &n, nullptr, nullptr);
  std::string r = l ? std::string(l, n) : std::string();
  g_free(l);
  return r;
}

GSubprocess* iniciar(std::initializer_list<const char*> argv, GError** erro) {
  std::vector<const char*> a(argv);
  a.push_back(nullptr);
  return g_subprocess_newv(a.data(), G_SUBPROCESS_FLAGS_STDOUT_PIPE, erro);
}

class Ativacao : public ::testing::Test {
 protected:
  // One bus for the whole program: the window layer keeps the first session bus
  // it gets.
  static void SetUpTestSuite() {
    GError* erro = nullptr;
    bus_ = iniciar({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, &erro);
    if (!bus_) {
      g_clear_error(&erro);
      return;
    }
    GDataInputStream* s = g_data_input_stream_new(g_subprocess_get_stdout_pipe(bus_));
    endereco_ = linha(s);
    g_object_unref(s);
    setenv("DBUS_SESSION_BUS_ADDRESS", endereco_.c_str(), 1);
  }
  static void TearDownTestSuite() {
    if (!bus_) return;
    g_subprocess_force_exit(bus_);
    g_subprocess_wait(bus_, nullptr, nullptr);
    g_clear_object(&bus_);
  }
  void SetUp() override {
    if (endereco_.empty()) GTEST_SKIP() << "dbus-daemon could not start a session bus";
  }
  void TearDown() override {
    if (!dono_) return;
    g_subprocess_force_exit(dono_);
    g_subprocess_wait(dono_, nullptr, nullptr);
    g_clear_object(&saida_);
    g_clear_object(&dono_);
  }

  // Starts the running program and waits until it holds the id on the bus.
  void iniciar_dono(std::string_view modo) {
    GError* erro = nullptr;
    dono_ = iniciar({programa_, "--dono", std::string(modo).c_str()}, &erro);
    ASSERT_TRUE(dono_) << (erro ? erro->message : "");
    saida_ = g_data_input_stream_new(g_subprocess_get_stdout_pipe(dono_));
    ASSERT_EQ(linha(saida_), "pronto");
  }

  static inline GSubprocess* bus_ = nullptr;
  static inline std::string endereco_;
  GSubprocess* dono_ = nullptr;
  GDataInputStream* saida_ = nullptr;

 public:
  static inline const char* programa_ = nullptr;
};

const sorvanta::plataforma::OpcoesDaJanela FORA_DE_AUTOMACAO{};

TEST_F(Ativacao, ProgramaQueRespondeTrazSuaJanela) {
  iniciar_dono(RESPONDE);
  EXPECT_TRUE(sorvanta::plataforma::trazer_janela_aberta(FORA_DE_AUTOMACAO));
  EXPECT_EQ(linha(saida_), "ativado");
}

TEST_F(Ativacao, NenhumProgramaNoBus) {
  EXPECT_FALSE(sorvanta::plataforma::trazer_janela_aberta(FORA_DE_AUTOMACAO));
}

// The program is on the bus when asked and quits before it answers: nothing came
// up, and the second start must know it.
TEST_F(Ativacao, ProgramaQueSaiAoSerChamado) {
  iniciar_dono(SAI);
  EXPECT_FALSE(sorvanta::plataforma::trazer_janela_aberta(FORA_DE_AUTOMACAO));
  ASSERT_TRUE(g_subprocess_wait(dono_, nullptr, nullptr));
  EXPECT_TRUE(g_subprocess_get_if_exited(dono_));
}

// Under automation the running program is never asked.
TEST_F(Ativacao, SobAutomacaoNaoPergunta) {
  iniciar_dono(RESPONDE);
  sorvanta::plataforma::OpcoesDaJanela automacao;
  automacao.automacao = true;
  EXPECT_FALSE(sorvanta::plataforma::trazer_janela_aberta(automacao));
  EXPECT_TRUE(sorvanta::plataforma::trazer_janela_aberta(FORA_DE_AUTOMACAO));
  EXPECT_EQ(linha(saida_), "ativado") << "one activation, the second call's";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dono") == 0) return ser_o_dono(argv[2]);
  Ativacao::programa_ = argv[0];
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
