#ifndef PRINTQUALITYSETTINGS_TESTS_ABI_INTERFACE_ONLY_CONNECTION_HANDLER_H_
#define PRINTQUALITYSETTINGS_TESTS_ABI_INTERFACE_ONLY_CONNECTION_HANDLER_H_

// The messaging runtime's connection handler as the interface offers it: a
// class that can be default-constructed, of a layout of the runtime's own.
// Only declared, as byte_stream.h beside it.

namespace kiv::vintra::lumo {

class ConnectionHandler {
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

#endif  // PRINTQUALITYSETTINGS_TESTS_ABI_INTERFACE_ONLY_CONNECTION_HANDLER_H_
