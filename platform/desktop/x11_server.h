#pragma once

namespace platform {

// Whether an X server on this machine takes connections at the display
// `display` names (":0", ":0.1", "unix:0"); false for any other display and
// for none. A server that starts anew when its last client has left (Xvfb
// without -noreset) takes a connection meanwhile and closes it unanswered,
// which Xlib tells as no display at all: such a server is there. A server
// that is not there refuses the connection itself. The probe never gets as
// far as the X protocol, so the server counts no client for it.
bool LocalXServerListens(const char* display);

}  // namespace platform
