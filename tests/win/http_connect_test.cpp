// The socket time-limit cases, run against Winsock under Wine.
#include "native/http_connect_test.cpp"
