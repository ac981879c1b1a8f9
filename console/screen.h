// The console output operations every screen is built from. On a terminal
// they keep the program's own model of the cursor; otherwise the bytes go
// out unchanged, line ends included, and clearing writes nothing.
#pragma once
#include <string_view>

void clearScreen();
void printText(std::string_view text, bool lineEnd);
void printLineEnd();
void printFreeReal(float value, bool lineEnd);
