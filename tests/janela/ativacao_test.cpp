// A second start asks the running program, over the session bus, to bring its
// window to the front. The running program here is this same executable started
// with --dono: a GApplication of the product's id on a session bus of the test's
// own, which answers, or quits the moment it is asked, as a program does that is
// closed between the second start's lock and its call. The second start is this
// process's own call, or the real program started beside a running one that holds
// its data folder.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "plataforma/janela.hpp"
#include "privacidade/configuracao.hpp"
#include "sistema.hpp"

namespace {

constexpr std::string_view RESPONDE = "responde";
constexpr std::string_view SAI = "sai";
// A program that is quitting: it has left the bus, and what it still does before
// it ends (a last save, checks it waits for) keeps the folder three more seconds.
constexpr std::string_view SOLTA = "solta";

// The running program: takes the data folder `pasta` first when one is given, as
// the program does, registers the id, says "pronto", and on each activation says
// "ativado" and goes on, or quits at once without answering. One that is quitting
// says "pronto" holding only the folder.
int ser_o_dono(std::string_view modo, const char* pasta) {
  std::optional<privacidade::Resultado<sorvanta::sistema::TravaDaPasta, sorvanta::sistema::TravaRecusada>> trava;
  if (pasta) {
    trava.emplace(sorvanta::sistema::travar_pasta_de_dados(pasta));
    if (!*trava) {
      std::fprintf(stderr, "the folder was not taken: %s\n", trava->erro().mensagem.c_str());
      return 1;
    }
  }
  if (modo == SOLTA) {
    std::puts("pronto");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return 0;
  }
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

// The desktop's notification service: says "pronto" once it owns the name, then
// the summary of each notification, one a line.
int ser_as_notificacoes() {
  static const char* const XML =
      "<node><interface name='org.freedesktop.Notifications'><method name='Notify'>"
      "<arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>"
      "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>"
      "<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/>"
      "</method></interface></node>";
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  GDBusNodeInfo* no = bus ? g_dbus_node_info_new_for_xml(XML, nullptr) : nullptr;
  if (!no) return 1;
  static const GDBusInterfaceVTable TABELA = {
      +[](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* argumentos,
          GDBusMethodInvocation* chamada, gpointer) {
        const char* resumo = nullptr;
        g_variant_get_child(argumentos, 3, "&s", &resumo);
        std::puts(resumo);
        std::fflush(stdout);
        g_dbus_method_invocation_return_value(chamada, g_variant_new("(u)", 1u));
      },
      nullptr, nullptr, {}};
  if (!g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", no->interfaces[0], &TABELA, nullptr,
                                         nullptr, nullptr))
    return 1;
  GVariant* r = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
      nullptr, nullptr);
  guint32 obtido = 0;
  if (r) g_variant_get(r, "(u)", &obtido);
  if (obtido != 1) return 1;  // DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER
  std::puts("pronto");
  std::fflush(stdout);
  g_main_loop_run(g_main_loop_new(nullptr, FALSE));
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

  // Starts the running program and waits until it holds the id on the bus (and the
  // data folder `pasta`, when one is given; only that, when it is quitting).
  void iniciar_dono(std::string_view modo, const std::string& pasta = {}) {
    GError* erro = nullptr;
    const std::string m(modo);
    dono_ = pasta.empty() ? iniciar({programa_, "--dono", m.c_str()}, &erro)
                          : iniciar({programa_, "--dono", m.c_str(), pasta.c_str()}, &erro);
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

using sorvanta::plataforma::Passagem;
const sorvanta::plataforma::OpcoesDaJanela FORA_DE_AUTOMACAO{};
const auto PASTA_TOMADA = [] { return false; };

// The folder taken by the program asked frees once half a second has passed.
std::function<bool()> livre_em_meio_segundo() {
  const auto livre = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  return [livre] { return std::chrono::steady_clock::now() >= livre; };
}

TEST_F(Ativacao, ProgramaQueRespondeTrazSuaJanela) {
  iniciar_dono(RESPONDE);
  EXPECT_EQ(sorvanta::plataforma::trazer_janela_aberta(FORA_DE_AUTOMACAO, PASTA_TOMADA), Passagem::janela_trazida);
  EXPECT_EQ(linha(saida_), "ativado");
}

// Nobody answers, and the wait goes on until the folder is let go.
TEST_F(Ativacao, NenhumProgramaNoBus) {
  EXPECT_EQ(sorvanta::plataforma::trazer_janela_aberta(FORA_DE_AUTOMACAO, livre_em_meio_segundo()),
            Passagem::pasta_livre);
}

// The program is on the bus when asked and quits before it answers: nothing came
// up, and the second start must know it; the folder is free once it has gone.
TEST_F(Ativacao, ProgramaQueSaiAoSerChamado) {
  iniciar_dono(SAI);
  GSubprocess* dono = dono_;
  EXPECT_EQ(sorvanta::plataforma::trazer_janela_aberta(FORA_DE_AUTOMACAO,
                                                       [dono] { return !g_subprocess_get_identifier(dono); }),
            Passagem::pasta_livre);
  ASSERT_TRUE(g_subprocess_wait(dono_, nullptr, nullptr));
  EXPECT_TRUE(g_subprocess_get_if_exited(dono_));
}

// Under automation the running program is never asked.
TEST_F(Ativacao, SobAutomacaoNaoPergunta) {
  iniciar_dono(RESPONDE);
  sorvanta::plataforma::OpcoesDaJanela automacao;
  automacao.automacao = true;
  EXPECT_EQ(sorvanta::plataforma::trazer_janela_aberta(automacao, livre_em_meio_segundo()), Passagem::pasta_livre);
  EXPECT_EQ(sorvanta::plataforma::trazer_janela_aberta(FORA_DE_AUTOMACAO, PASTA_TOMADA), Passagem::janela_trazida);
  EXPECT_EQ(linha(saida_), "ativado") << "one activation, the second call's";
}

// The real program started beside a running one that holds its data folder.
struct Caso {
  const char* nome;
  std::string_view dono;
  bool parado;             // the running program is stopped (kill -STOP) once it holds the folder
  int status;
  std::string_view saida;  // the second start's whole stderr
  bool le_os_dados;        // it got the folder and loaded the data file
  std::vector<std::string> avisos;  // the desktop notifications it showed
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// What the second start does in the data folder: the names it opened, read or
// changed there, and "." for the folder's own listing or change. Opening the
// folder itself to lock it is none of these.
std::vector<std::string> tocados(int inotify) {
  std::vector<std::string> nomes;
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t n; (n = ::read(inotify, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->len > 0) nomes.emplace_back(e->name);
      else if (e->mask & ~(IN_OPEN | IN_CLOSE_NOWRITE | IN_ISDIR)) nomes.emplace_back(".");
      p += sizeof(inotify_event) + e->len;
    }
  }
  return nomes;
}

class SegundoInicio : public Ativacao, public ::testing::WithParamInterface<Caso> {
 protected:
  void TearDown() override {
    Ativacao::TearDown();
    if (avisos_) {
      g_subprocess_force_exit(avisos_);
      g_subprocess_wait(avisos_, nullptr, nullptr);
      g_clear_object(&avisos_);
    }
    if (!casa_.empty()) std::filesystem::remove_all(casa_);
  }
  GSubprocess* avisos_ = nullptr;
  std::filesystem::path casa_;
};

TEST_P(SegundoInicio, ComUmProgramaQueTemAPasta) {
  const Caso& c = GetParam();
  GError* erro = nullptr;
  avisos_ = iniciar({programa_, "--avisos"}, &erro);
  ASSERT_TRUE(avisos_) << (erro ? erro->message : "");
  GDataInputStream* avisos = g_data_input_stream_new(g_subprocess_get_stdout_pipe(avisos_));
  ASSERT_EQ(linha(avisos), "pronto");

  char modelo[] = "/tmp/sorvanta-ativacao-XXXXXX";
  ASSERT_TRUE(::mkdtemp(modelo));
  casa_ = modelo;
  const auto pasta = sorvanta::sistema::pasta_de_configuracao([&](const char* nome) -> std::optional<std::string> {
    if (std::string_view(nome) == "XDG_CONFIG_HOME") return (casa_ / "config").string();
    return std::nullopt;
  });
  std::filesystem::create_directories(pasta);
  std::filesystem::permissions(pasta, std::filesystem::perms::owner_all);
  std::ofstream(pasta / "dados.json") << R"({"pessoas":[]})";
  iniciar_dono(c.dono, pasta.string());
  if (c.parado) {
    const pid_t dono = std::stoi(g_subprocess_get_identifier(dono_));
    ASSERT_EQ(::kill(dono, SIGSTOP), 0);
    // Stopped, and not merely about to be, before the second start asks it.
    std::string estado;
    for (int vez = 0; vez < 1000 && estado.find(") T") == std::string::npos; ++vez) {
      std::ifstream stat("/proc/" + std::to_string(dono) + "/stat");
      std::getline(stat, estado);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(estado.find(") T"), std::string::npos) << estado;
  }
  const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(inotify, 0);
  ASSERT_GE(::inotify_add_watch(inotify, pasta.c_str(), IN_ALL_EVENTS), 0);

  // No display: a start that gets past the folder ends at its window.
  GSubprocessLauncher* lancador = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_STDERR_PIPE);
  g_subprocess_launcher_setenv(lancador, "HOME", casa_.c_str(), TRUE);
  g_subprocess_launcher_setenv(lancador, "XDG_CONFIG_HOME", (casa_ / "config").c_str(), TRUE);
  g_subprocess_launcher_setenv(lancador, "SORVANTA_IDIOMA", "en", TRUE);
  g_subprocess_launcher_unsetenv(lancador, "DISPLAY");
  g_subprocess_launcher_unsetenv(lancador, "WAYLAND_DISPLAY");
  const auto inicio = std::chrono::steady_clock::now();
  GSubprocess* segundo = g_subprocess_launcher_spawn(lancador, &erro, SORVANTA_PROGRAMA, nullptr);
  g_object_unref(lancador);
  ASSERT_TRUE(segundo) << (erro ? erro->message : "");
  char* saida = nullptr;
  ASSERT_TRUE(g_subprocess_communicate_utf8(segundo, nullptr, nullptr, nullptr, &saida, nullptr));
  const auto duracao = std::chrono::steady_clock::now() - inicio;
  const std::string linhas = saida ? saida : "";
  g_free(saida);
  const int status = g_subprocess_get_if_exited(segundo) ? g_subprocess_get_exit_status(segundo) : -1;
  g_object_unref(segundo);
  const auto nomes = tocados(inotify);
  ::close(inotify);

  EXPECT_EQ(status, c.status);
  EXPECT_EQ(linhas, c.saida);
  // Well before the 252 seconds of ten calls that each waited 25 seconds.
  EXPECT_LT(duracao, std::chrono::seconds(15));
  if (c.le_os_dados) {
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), "dados.json"), nomes.end());
  } else {
    EXPECT_TRUE(nomes.empty()) << "the second start touched " << nomes.front();
  }
  if (c.status == 0) {
    EXPECT_EQ(linha(saida_), "ativado");
  }
  g_subprocess_force_exit(avisos_);
  std::vector<std::string> mostrados;
  for (std::string l; !(l = linha(avisos)).empty();) mostrados.push_back(l);
  g_object_unref(avisos);
  EXPECT_EQ(mostrados, c.avisos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SegundoInicio,
    ::testing::Values(
        Caso{"ProgramaQueResponde", RESPONDE, false, 0, "", false, {}},
        Caso{"ProgramaParado", RESPONDE, true, 1, "o Sorvanta já está aberto, mas não responde\n", false,
             {"Sorvanta is already open but is not responding"}},
        // Longer than the two seconds a second start once tried the folder for.
        Caso{"ProgramaQueSoltaAPastaDepoisDeTresSegundos", SOLTA, false, 1,
             "erro ao iniciar o Sorvanta: cannot open display: \n", true, {}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--dono") == 0)
    return ser_o_dono(argv[2], argc == 4 ? argv[3] : nullptr);
  if (argc == 2 && std::strcmp(argv[1], "--avisos") == 0) return ser_as_notificacoes();
  Ativacao::programa_ = argv[0];
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
