"""HTML colouring in a real X11 window: a page given on the command line
shows coloured markup; typing a comment opener greys every line below it,
and taking it back brings the colours back. Colour is measured as the
number of strongly saturated pixels inside the document window (the
toolbars' pictures are left out), since the harness reads no text off the
screen.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/highlight_suite.py --app build/surimaru"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]

PAGE = ("<!DOCTYPE html>\n"
        "<html lang=\"ja\">\n"
        "<head><title>見本</title>\n"
        "<style>p { color: \"red\" } /* note */</style></head>\n"
        "<body>\n"
        + "".join("<p class=\"note\">日本語の段落&amp;<a href=\"page%d.htm\">次へ</a></p>\n" % i
                  for i in range(40))
        + "</body>\n</html>\n")


def saturated_pixels(png, box):
    """Pixels of the box (x, y, w, h) whose HSL saturation is over 60 %
    and lightness between 15 % and 85 %: coloured text, not grey or white."""
    x, y, w, h = box
    out = subprocess.run(
        ["convert", png, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
         "-colorspace", "HSL", "-format", "%[fx:mean]", "-fx", "(g>0.6 && b>0.15 && b<0.85) ? 1 : 0",
         "info:"], capture_output=True, text=True, check=True)
    return float(out.stdout.strip()) * w * h


def document_box(app):
    """The text of the document window, which opens at the top left of the
    work area below the menu bar and the three toolbars (in window pixels)."""
    _, _, w, h = app.main_window().geometry
    return (8, 130, min(380, w - 16), min(180, h - 160))


def comment_opener_greys_the_page(ctx):
    page = ctx.path("page.htm")
    with open(page, "w", encoding="utf-8") as f:
        f.write(PAGE)
    app = ctx.start_app(ctx.opts.argv + [page])
    app.key("ctrl+Home")
    shot = ctx.path("coloured.png")
    app.screenshot(shot, window=True)
    box = document_box(app)
    coloured = saturated_pixels(shot, box)
    assert coloured > 300, "too few coloured pixels: %d" % coloured

    app.type_text("<!--")
    grey = ctx.path("comment.png")
    app.screenshot(grey, window=True)
    commented = saturated_pixels(grey, box)
    assert commented < coloured / 3, "still coloured: %d of %d" % (commented, coloured)

    app.key("BackSpace", "BackSpace", "BackSpace", "BackSpace")
    back = ctx.path("back.png")
    app.screenshot(back, window=True)
    restored = saturated_pixels(back, box)
    assert abs(restored - coloured) < coloured / 10, "colours not back: %d of %d" % (restored, coloured)


def halves_coloured(app, shot):
    """Coloured pixels in the upper and the lower half of the document's text."""
    app.screenshot(shot, window=True)
    x, y, w, h = document_box(app)
    return (saturated_pixels(shot, (x, y, w, h // 2)),
            saturated_pixels(shot, (x, y + h // 2, w, h - h // 2)))


def every_screen_coloured_while_paging(ctx):
    # Far down a long page and back up, the whole screen is coloured, its
    # lowest lines too, while lines left far behind give their colours back.
    page = ctx.path("long.htm")
    with open(page, "w", encoding="utf-8") as f:
        f.write("".join("<p class=\"note\">段落%d&amp;<a href=\"p.htm\">次へ</a></p>\n" % i
                        for i in range(8000)))
    app = ctx.start_app(ctx.opts.argv + [page])
    app.key("ctrl+End")
    for name in ("end", "paged_up"):
        upper, lower = halves_coloured(app, ctx.path(name + ".png"))
        assert upper > 150 and lower > 150, "%s: upper %d, lower %d coloured" % (name, upper, lower)
        for _ in range(150):
            app.key("Prior")


CASES = [("comment_opener_greys_the_page", comment_opener_greys_the_page),
         ("every_screen_coloured_while_paging", every_screen_coloured_while_paging)]
