// Draws the application icon (six sizes) and the About logo with cairo.
// Not part of the build: the PNGs it writes are committed. Redraw them with
//   tools/art/draw.sh
// which builds this file by hand and writes into app/icons and app/logo.
//
// The picture: a sheet of paper with a folded corner, a few lines of
// "digest text" on it, and a green round badge with a white check mark.
// Below 32 pixels the text lines are left out so the check stays legible.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Rgb {
    double R, G, B;
};

constexpr Rgb PaperTop{1.00, 1.00, 1.00};
constexpr Rgb PaperBottom{0.86, 0.89, 0.93};
constexpr Rgb PaperEdge{0.22, 0.29, 0.38};
constexpr Rgb Fold{0.70, 0.76, 0.84};
constexpr Rgb TextLine{0.36, 0.47, 0.62};
constexpr Rgb BadgeLight{0.30, 0.72, 0.30};
constexpr Rgb BadgeDark{0.05, 0.45, 0.10};
constexpr Rgb BadgeEdge{0.02, 0.30, 0.05};

void SetRgb(cairo_t* cr, const Rgb& c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha);
}

// Outline of the sheet: a rounded rectangle with its top-right corner cut
// off diagonally for the fold.
void SheetPath(cairo_t* cr, double x0, double y0, double x1, double y1, double r, double fold) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + r, y0);
    cairo_line_to(cr, x1 - fold, y0);
    cairo_line_to(cr, x1, y0 + fold);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DrawIcon(cairo_t* cr, int size) {
    const double s = size;
    // Line widths snap to whole pixels on the small sizes so edges stay crisp.
    const double edge = std::max(1.0, std::round(s / 32.0));
    const double half = edge / 2.0;

    // Sheet: taller than wide, leaving room at the bottom right for the badge.
    const double x0 = std::round(s * 0.12) + half;
    const double x1 = std::round(s * 0.78) - half;
    const double y0 = std::round(s * 0.04) + half;
    const double y1 = std::round(s * 0.90) - half;
    const double r = std::max(1.0, s * 0.06);
    const double fold = std::round(s * 0.20);

    SheetPath(cr, x0, y0, x1, y1, r, fold);
    cairo_pattern_t* paper = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(paper, 0, PaperTop.R, PaperTop.G, PaperTop.B);
    cairo_pattern_add_color_stop_rgb(paper, 1, PaperBottom.R, PaperBottom.G, PaperBottom.B);
    cairo_set_source(cr, paper);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(paper);
    SetRgb(cr, PaperEdge);
    cairo_set_line_width(cr, edge);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);

    // The folded-over corner.
    cairo_new_path(cr);
    cairo_move_to(cr, x1 - fold, y0);
    cairo_line_to(cr, x1 - fold, y0 + fold);
    cairo_line_to(cr, x1, y0 + fold);
    cairo_close_path(cr);
    SetRgb(cr, Fold);
    cairo_fill_preserve(cr);
    SetRgb(cr, PaperEdge);
    cairo_stroke(cr);

    // Rows of digest text, shortened where the badge and the fold sit.
    if (size >= 32) {
        const double lineH = std::max(2.0, std::round(s / 24.0));
        const double gap = std::round(s * 0.10);
        const double left = std::round(x0 + s * 0.08);
        const double right = std::round(x1 - s * 0.08);
        SetRgb(cr, TextLine);
        int row = 0;
        for (double y = std::round(y0 + s * 0.27); y + lineH < y1 - s * 0.06; y += gap, ++row) {
            double end = right;
            if (y < y0 + fold + s * 0.02) end = std::round(x1 - fold - s * 0.05);
            if (y + lineH > s * 0.50) end = std::round(s * 0.42);
            if (row % 2 == 1) end -= std::round(s * 0.08);
            // Each row is a run of small blocks, like hexadecimal digits.
            const double digit = std::max(2.0, std::round(s * 0.07));
            for (double x = left; x + digit <= end;
                 x += digit + std::max(1.0, std::round(s / 40.0)))
                cairo_rectangle(cr, x, y, digit, lineH);
            cairo_fill(cr);
        }
    }

    // Badge with the check mark.
    const double cx = s * 0.68;
    const double cy = s * 0.68;
    const double br = s * 0.29;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, br, 0, 2 * M_PI);
    cairo_pattern_t* badge =
        cairo_pattern_create_radial(cx - br * 0.4, cy - br * 0.4, br * 0.1, cx, cy, br);
    cairo_pattern_add_color_stop_rgb(badge, 0, BadgeLight.R, BadgeLight.G, BadgeLight.B);
    cairo_pattern_add_color_stop_rgb(badge, 1, BadgeDark.R, BadgeDark.G, BadgeDark.B);
    cairo_set_source(cr, badge);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(badge);
    SetRgb(cr, BadgeEdge);
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);

    cairo_new_path(cr);
    cairo_move_to(cr, cx - br * 0.52, cy + br * 0.02);
    cairo_line_to(cr, cx - br * 0.14, cy + br * 0.42);
    cairo_line_to(cr, cx + br * 0.55, cy - br * 0.40);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, std::max(2.0, br * 0.30));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void WritePng(int size, const std::string& path) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    DrawIcon(cr.get(), size);
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
    std::printf("%s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s APP_DIR\n", argv[0]);
        return 2;
    }
    const std::string app = argv[1];
    for (int size : {16, 22, 32, 48, 64, 128})
        WritePng(size, app + "/icons/sumvero-" + std::to_string(size) + ".png");
    WritePng(128, app + "/logo/logo.png");
    return 0;
}
