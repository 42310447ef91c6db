#pragma once
// One message to a local (Unix-domain) stream socket: connect, write, close.
#include <cstddef>
#include <string>

namespace platform {

// False when nothing listens at the path (or the path is too long for a
// socket address); the call never waits for a busy listener.
bool SendToLocalSocket(const std::string& nativePath, const void* data, std::size_t size);

}  // namespace platform
