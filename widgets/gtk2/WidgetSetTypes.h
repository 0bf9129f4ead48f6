#pragma once
// GTK+ 2's window type, for headers that do not include GTK.

struct _GdkDrawable;
typedef struct _GdkDrawable GdkWindow;
