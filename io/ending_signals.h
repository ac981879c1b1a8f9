// The signals that end the program: those a file written whole holds back
// while it is put in place, and those the terminal restores its mode on.
#pragma once
#include <csignal>

namespace palancola {

// Every signal that ends the program by default and can be caught, the
// real-time ones included; not the faults of the program itself.
sigset_t endingSignals();

}  // namespace palancola
