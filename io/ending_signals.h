// The signals that end the program: those a file written whole holds back
// while it is put in place, and those the terminal restores its mode on.
#pragma once
#include <csignal>

namespace palancola {

// Every signal that ends the program by default and can be caught, the
// real-time ones included; not the faults of the program itself.
sigset_t endingSignals();

// Holds back every signal that ends the program for as long as it lives:
// one that comes meanwhile acts once it is gone.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld();

private:
    sigset_t before_;
};

}  // namespace palancola
