#pragma once
// The application object goes at the program's end, before the global state
// that Qt made while it ran (Qt's caches, which the application's end
// empties), which static destruction would end first: an exit handler runs
// before every static object made before it was registered. It is
// registered again after whatever may make such state: each Run of the
// event loop, each dialog, each window's end.
void EndApplicationFirstAtExit();
