// The call-layer cases, run against Winsock under Wine.
#include "native/xmlrpc_call_test.cpp"
