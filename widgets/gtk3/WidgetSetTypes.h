#pragma once
// GTK 3's window type, for headers that do not include GTK.

struct _GdkWindow;
typedef struct _GdkWindow GdkWindow;
