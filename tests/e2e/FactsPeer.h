#pragma once
// What sumvero_e2e_facts reads of the toolkit itself, where the widget sets
// differ: tests/e2e/gtk/GtkFactsPeer.cpp (GTK+ 2 and GTK 3), tests/e2e/qt6/QtFactsPeer.cpp.

#include <ostream>
#include <string>
#include <vector>

#include "widgets/Forms.h"
#include "widgets/Graphics.h"

// Where the toolkit lays out what the description does not place, in the
// desktop's font: each menu title of the bar, as
// Form1_MenuItem1_Title=(left top width height) from the window's corner,
// and each edit's text area, as Form1_edtHash_TextArea=(...) from the
// edit's corner. The window is laid out to know it, but never shown.
void PrintLaidOut(TForm& AForm, std::ostream& AOut);

// The colour as the toolkit is given it, read back as 8 bits a channel:
// "R,G,B".
std::string RgbAsGiven(TColor AColor);

// The styles that the toolkit draws its widgets in besides its themes' files,
// by the names a desktop gives them: Qt's; none for GTK.
std::vector<std::string> ToolkitStyles();
