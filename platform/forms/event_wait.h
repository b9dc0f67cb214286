#pragma once
// Waiting inside a loop without freezing the windows.

namespace vb {

// Lets about ms milliseconds pass: window events other than user input (paints, timers) run
// meanwhile, and input waits until the loop is over. Under a manual clock the clock moves on by ms
// instead, firing its timers, so a waiting loop finishes in tests.
void waitWithEvents(int ms);

// Lets the windows repaint what the program just changed; no input or timer runs meanwhile.
void repaintNow();

}  // namespace vb
