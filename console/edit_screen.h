// The screen the prompt and its line editor work on: standard output when
// it is a terminal, otherwise the terminal the keys come from.
#pragma once
#include "console/screen_model.h"

ScreenModel& editScreen();
// Asks the terminal for its size afresh.
void refreshScreenSize(ScreenModel& screen);
// Sends what the model has gathered, in one write.
void sendScreen(ScreenModel& screen);
