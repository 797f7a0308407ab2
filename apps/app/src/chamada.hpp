#pragma once

#include <functional>
#include <string>

namespace sorvanta {

// One reply to the page: a success value or an error value, each as compact JSON
// (an ErroComando object or a plain JSON string for errors).
struct Resposta {
  bool sucesso = false;
  std::string json;
};

// Used exactly once per call. Commands answer before the handler returns;
// conferir_senha answers later, on the event-loop thread.
using Responder = std::function<void(Resposta)>;

// A command call as the window layer delivers it: the name, the argument object
// as JSON text, and the means to reply.
struct Chamada {
  std::string comando;
  std::string argumentos;
  Responder responder;
};

// Runs a function on the event-loop thread. The window layer supplies the real one
// at start-up; tests supply their own.
using Despachante = std::function<void(std::function<void()>)>;

}  // namespace sorvanta
