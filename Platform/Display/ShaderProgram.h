#pragma once
// Compiles and links a GL program; 0 with *error set when either stage or the link fails.

#include <string>

namespace Platform::Display {

unsigned BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace Platform::Display
