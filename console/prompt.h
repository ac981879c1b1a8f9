// Every value the program receives is read here: a prompt and an edited line
// on a terminal, or the next field of the input stream otherwise.
#pragma once
#include <string_view>

float readPromptedReal(std::string_view prompt);
