#pragma once
// Shared set-up of the fuzz targets: the program's globals, a private program
// folder in which the bytes under test are written as the file being read,
// and silent message boxes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace t4fuzz {

// Sets the globals as the given program does at start-up (the Game strips CR).
void InitProgram(bool game);
// Writes the input as the file at the Windows-form path below the private
// program folder (created on first use and made current).
void WriteInput(const std::string& path, const uint8_t* data, std::size_t size);

}  // namespace t4fuzz
