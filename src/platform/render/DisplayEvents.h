#pragma once
// What a frame's window events told the main loop beyond the input they carried.

namespace crash {

struct DisplayEvents {
  bool Quit = false;         // the player asked to close the game
  bool FocusLost = false;    // the window lost the focus, or the app is about to go to the background
  bool FocusGained = false;  // ... and got it back, or came back to the foreground
};

}  // namespace crash
