// The headless host's record, handed to the layer before main runs: the tests
// and the key-script tools have no main of their own to hand it over (GoogleTest
// brings one), and each links this host alone.
#include "platform/host/headless/headless.h"

namespace {

const HostRecord headless_host = host_record("headless", headless_set_icon);

[[maybe_unused]] const bool handed_over = platform_use_host(headless_host);

}  // namespace
