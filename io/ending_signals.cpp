#include "io/ending_signals.h"

#include <pthread.h>

namespace palancola {

// Every signal that ends the program by default and can be caught; the
// faults of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGTRAP, SIGSYS) are left to their default, so that a core dump or a
// sanitizer report shows where they happened.
static const int ENDING_SIGNALS[] = {
    SIGHUP,    SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

sigset_t endingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signalNumber : ENDING_SIGNALS) sigaddset(&signals, signalNumber);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) sigaddset(&signals, signalNumber);
    return signals;
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t ending = endingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace palancola
