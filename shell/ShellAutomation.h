#pragma once
// The shell's script commands and snapshot section, for tests and players' bug reports:
//
//   key LETTER   a letter key goes down this frame (R reloads the scene)
//
//   "shell"      both back-key statuses, the time scale, the sound switch, the help page,
//                the level map's first visible row and row objects, the open panels,
//                the screen and the camera
void AddShellAutomation();
