// The exchange-limit, size and transfer-coding cases, run against Winsock under Wine.
#include "native/http_exchange_test.cpp"
