"""Line numbers and tag marks in a real window: a press on a line's number
selects that whole line, and typing replaces it; the window with numbers,
the caret's line band and a marked tag pair is kept as a screenshot.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/gutter_suite.py --app build/surimaru"""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
SAVE_DIALOG = re.compile(r"保存|[Ss]ave")


def number_of_first_line(ctx):
    """The screen point of the first line's number, at the editor's top left."""
    editor = ctx.ui.find(role="text")
    e = editor.queryComponent().getExtents(ctx.ui.at.DESKTOP_COORDS)
    return e.x + 6, e.y + 8


def press_on_number_selects_the_line(ctx):
    app = ctx.app
    app.type_text("<div>\n<p>a</p>\n</div>")
    x, y = number_of_first_line(ctx)
    app.click_at(x, y)
    app.type_text("x")
    app.key("ctrl+s")
    app.save_dialog(ctx.path("out.htm"), SAVE_DIALOG)
    xh.assert_file(ctx.path("out.htm"), b"x<p>a</p>\r\n</div>\r\n")


def numbers_and_tag_marks_shown(ctx):
    app = ctx.app
    app.type_text("<ul>\n<li>a\n<li>b\n</ul>\n")
    for _ in range(12):
        app.type_text("<p>line</p>\n")
    app.key("ctrl+Home")
    shot = ctx.path("numbers_and_marks.png")
    ctx.xs.screenshot(shot, app.main_window())
    # To be looked at: copied to SCREENSHOT_DIR when that is set.
    if os.environ.get("SCREENSHOT_DIR"):
        shutil.copy(shot, os.path.join(os.environ["SCREENSHOT_DIR"], "numbers_and_marks.png"))


CASES = [("press_on_number_selects_the_line", press_on_number_selects_the_line, {"a11y": True}),
         ("numbers_and_tag_marks_shown", numbers_and_tag_marks_shown, {"a11y": True})]
