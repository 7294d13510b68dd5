#ifndef KIV_VINTRA_LUMO_CONNECTION_HANDLER_H_
#define KIV_VINTRA_LUMO_CONNECTION_HANDLER_H_

namespace kiv::vintra::lumo {

// The runtime's handler of one connection. Marshallers receive it beside the
// byte stream and pass it along; they call nothing of it and accept an empty
// pointer.
class ConnectionHandler {};

}  // namespace kiv::vintra::lumo

#endif  // KIV_VINTRA_LUMO_CONNECTION_HANDLER_H_
