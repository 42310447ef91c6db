#pragma once
// What the database's entry classes share.
#include <cstdint>

// Files before this version did not keep the "ファイル名と同じ" flag (the name
// follows the file name); entries read from them have it cleared.
constexpr int32_t kNameIsFileKeptFrom = 153;
