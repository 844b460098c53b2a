#pragma once

namespace keldra::test {

/// Waits, in real time, until what this process's sockets have sent has arrived, so that the event loop will see it.
/// Pseudo-terminals need no such wait: polling one makes the kernel deliver what it holds.
void awaitLoopbackDelivery();

} // namespace keldra::test
