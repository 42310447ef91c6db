#pragma once
// The notices of a test play to the Editor that started it: the Editor
// names its local socket in TORVEX4_EDITOR_SOCKET. A notice connects,
// writes 12 bytes (int32 little-endian: code, payload size 4, payload) and
// closes. Without a listener nothing is delivered and nothing else changes.
#include <cstdint>
#include <string>

// The socket the notices go to (empty: the Game was not started by the Editor).
void SetEditorSocket(const std::string& nativePath);
// Code 1, payload 1: the window exists.
void NotifyEditorStart();
// Code 0, payload `result`: 1 when the window goes away, 0 after a failed start.
void NotifyEditorExit(int32_t result);
