"""The screen's pixels, as ImageMagick reads a screenshot: for the flows
(x11.py) and, as a command, for the shell scripts (lib.sh). Each call is
bounded in time. Not looked up on PATH: the scripts put stand-ins first
there.

    pictures.py screenshot FILE             the whole screen into FILE
    pictures.py pixel FILE X Y              'R,G,B' of one pixel
    pictures.py count FILE X Y W H R,G,B    pixels of the box within 10% of it
    pictures.py distinct FILE X Y W H       different colours in the box
"""

import subprocess
import sys

CONVERT = "/usr/bin/convert"


def _convert(*arguments):
    return subprocess.run([CONVERT, *arguments], check=True, capture_output=True, text=True,
                          timeout=20).stdout


def screenshot(path):
    """The whole screen into PATH."""
    subprocess.run(["import", "-window", "root", path], check=True, capture_output=True,
                   timeout=20)
    return path


def pixel(shot, x, y):
    """'R,G,B' of the screenshot's pixel at X, Y."""
    fx = ",".join(f"%[fx:int(255*p{{{x},{y}}}.{c}+0.5)]" for c in "rgb")
    return _convert(shot, "-format", fx, "info:")


def count_colour(shot, box, rgb):
    """How many pixels of the box (left, top, width, height) are within 10%
    of the colour 'R,G,B'."""
    x, y, width, height = box
    return int(_convert(shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-alpha", "set",
                        "-fuzz", "10%", "-transparent", f"rgb({rgb})", "-alpha", "extract",
                        "-negate", "-format", "%[fx:int(mean*w*h+0.5)]", "info:"))


def distinct_colours(shot, box):
    x, y, width, height = box
    return int(_convert(shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-format", "%k",
                        "info:"))


def main(arguments):
    what, shot, *numbers = arguments
    if what == "screenshot":
        screenshot(shot)
    elif what == "pixel":
        print(pixel(shot, *numbers))
    elif what == "count":
        print(count_colour(shot, tuple(int(n) for n in numbers[:4]), numbers[4]))
    elif what == "distinct":
        print(distinct_colours(shot, tuple(int(n) for n in numbers)))
    else:
        raise SystemExit(f"pictures.py: no such question: {what}")


if __name__ == "__main__":
    main(sys.argv[1:])
