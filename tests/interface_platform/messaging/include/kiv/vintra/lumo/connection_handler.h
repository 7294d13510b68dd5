// The messaging runtime's handler of one connection. Its construction and
// destruction are the runtime's own, and it cannot be copied.
#ifndef INTERFACE_PLATFORM_CONNECTION_HANDLER_H_
#define INTERFACE_PLATFORM_CONNECTION_HANDLER_H_

#include "kiv/vintra/lumo/messaging_api.h"

namespace kiv::vintra::lumo {

class INTERFACE_PLATFORM_MESSAGING_API ConnectionHandler {
 public:
  ConnectionHandler();
  ~ConnectionHandler();
  ConnectionHandler(const ConnectionHandler&) = delete;
  ConnectionHandler& operator=(const ConnectionHandler&) = delete;

 private:
  struct State;
  State* state_;
};

}  // namespace kiv::vintra::lumo

#endif  // INTERFACE_PLATFORM_CONNECTION_HANDLER_H_
