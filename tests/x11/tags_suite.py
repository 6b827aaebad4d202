"""Tag insertion in a real window: the bytes of the saved file.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/tags_suite.py --app build/surimaru"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
from runner import cases_from_table  # noqa: E402
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
SAVE_DIALOG = re.compile(r"保存|[Ss]ave")


def save(ctx, expected):
    ctx.app.key("ctrl+s")
    ctx.app.save_dialog(ctx.path("out.htm"), SAVE_DIALOG)
    xh.assert_file(ctx.path("out.htm"), expected)


def white_over_selection(ctx):
    app = ctx.app
    app.type_text("x abc")
    app.key("shift+Left", "shift+Left", "shift+Left")
    app.menu("タグ(&T)", "色(&C)", "白(&W)")
    save(ctx, b"x #ffffff\r\n")


def bold_from_popup(ctx):
    app = ctx.app
    app.type_text("1ab2")
    app.key("Left", "shift+Left", "shift+Left")
    win = app.main_window()
    app.click(win, win.geometry[2] // 2, win.geometry[3] // 2, button=3)
    xh.wait_until(lambda: app.popups(), what="tag popup")
    # "s" highlights 文字スタイル(&S) (the first of two S items), Right opens
    # it with 太字 first.
    app.key("s", "Right", "Return")
    xh.wait_until(lambda: not app.popups(), what="popup closed")
    save(ctx, b"1<b>ab</b>2\r\n")


def table_dialog_then_undo(ctx, undo, expected):
    app = ctx.app
    app.type_text("abc")
    app.key("alt+t", "t", "Return")     # 表作成 > 基本設定(&TABLE)
    app.wait_window("表作成(<TABLE>)")
    app.key("Down", "Tab")              # align: left
    app.type_text("1")
    app.key("Tab", "space", "Tab")      # check the background box
    app.type_text("white")
    app.key("Return")                   # OK
    app.wait_window_gone("表作成(<TABLE>)")
    app.ensure_focus()
    if undo:
        app.key("ctrl+z")
    save(ctx, expected)


def row_dialog(ctx):
    app = ctx.app
    app.key("alt+t", "t", "Down", "Return")   # 表作成 > 行(&TR)
    app.wait_window("<TR>タグの設定")
    app.key("Return")
    app.wait_window_gone("<TR>タグの設定")
    app.ensure_focus()
    save(ctx, b'<tr align="" valign="">\r\n\r\n</tr>\r\n')


CASES = ([("white_over_selection", white_over_selection),
          ("bold_from_popup", bold_from_popup),
          ("row_dialog", row_dialog)]
         + cases_from_table("table", [
             ("inserted", False, b'abc<table align="left" border="1" bgcolor="white">\r\n\r\n</table>\r\n'),
             ("undone", True, b"abc\r\n")], table_dialog_then_undo))

