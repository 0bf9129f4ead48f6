#pragma once
// Every event of GDK's goes to the input gate (InputGate.h) before GTK
// handles it: called once, when the toolkit has opened the display.
void GateEvents();
