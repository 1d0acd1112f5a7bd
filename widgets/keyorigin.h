#pragma once

// Keys act only in the window they were pressed in. A key held down in one window goes on in
// another that takes the keyboard meanwhile (the next launch window of the service, a message box
// that the key itself brought up, a dialog that follows another): its auto-repeated presses and its
// release reach that window, which would take them for keys pressed in it and act on them (start
// its program, answer its box). From the first call on, for as long as the application lives, a
// key's repeated presses, shortcuts and release reach only the window its first press went to; a
// key held down since before any window of this process had the keyboard reaches none.
void keepKeysInTheirWindow();
