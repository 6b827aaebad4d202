"""Paste cases in a real X11 window on a fresh display, where nobody owns the
clipboard (as right after a login): every paste path pastes nothing, the
program lives on and the text stays as it was.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/paste_suite.py --app build/surimaru"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
from runner import cases_from_table  # noqa: E402
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
SAVE_DIALOG = re.compile(r"保存|[Ss]ave")


def ctrl_v(app):
    app.key("ctrl+v")


def shift_insert(app):
    app.key("shift+Insert")


def edit_menu(app):
    app.menu("編集(&E)", "貼り付け(&P)")


def middle_click(app):
    # The middle of the main window lies inside the first document's text.
    win = app.main_window()
    width, height = win.geometry[2], win.geometry[3]
    app.click(win, width // 2, height // 2, button=2)


def empty_clipboard_pastes_nothing(ctx, paste):
    app = ctx.app
    app.type_text("abc")
    paste(app)
    assert app.alive(), "the program died on paste"
    app.key("ctrl+s")
    app.save_dialog(ctx.path("out.htm"), SAVE_DIALOG)
    xh.assert_file(ctx.path("out.htm"), b"abc\r\n")


CASES = cases_from_table("empty_clipboard", [("ctrl_v", ctrl_v),
                                              ("shift_insert", shift_insert),
                                              ("edit_menu", edit_menu),
                                              ("middle_click", middle_click)],
                         empty_clipboard_pastes_nothing)


def clipboard_text_is_pasted(ctx):
    """With an owner, the clipboard's text is pasted exactly."""
    app = ctx.app
    app.type_text("a")
    app.paste("日本語 **b**")
    app.key("ctrl+s")
    app.save_dialog(ctx.path("out.htm"), SAVE_DIALOG)
    xh.assert_file(ctx.path("out.htm"), "a日本語 **b**\r\n".encode())


CASES += [("clipboard_text_is_pasted", clipboard_text_is_pasted)]
