#pragma once
// Every event that Qt delivers from the display server goes to the input
// gate (InputGate.h) before a window or control handles it: installed once,
// when the application object is made, for the program's whole life.
void GateEvents();
