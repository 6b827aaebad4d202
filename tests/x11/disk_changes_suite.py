"""Files changed by another program while open, in a real X11 window: the
notice when the program becomes active again, reload and its Undo, the
question before a save over the other program's text.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/disk_changes_suite.py --app build/surimaru"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402
from Xlib import X  # noqa: E402

DEFAULT_APP = ["surimaru"]
OPEN_DIALOG = re.compile(r"開く|[Oo]pen")
NOTICE = "ファイルの変更"
SAVE_QUESTION = "保存の確認"


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def open_file(ctx, data):
    page = ctx.path("page.htm")
    write(page, data)
    ctx.app.key("ctrl+o")
    ctx.app.save_dialog(page, OPEN_DIALOG)
    return page


def work_elsewhere(ctx):
    """The keyboard focus leaves the program, as when the user turns to another one."""
    xs = ctx.xs
    xs.root.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
    xs.dpy.sync()
    ours = {w.id for w in ctx.app.windows()}
    xh.wait_until(lambda: xs.focus_toplevel() not in ours, 5, what="focus away from the program")


def come_back(ctx):
    ctx.app.focus(ctx.app.main_window())


def told_when_active_again(ctx):
    app = ctx.app
    page = open_file(ctx, b"<p>old</p>\r\n")
    work_elsewhere(ctx)
    write(page, b"<p>theirs</p>\r\n")
    time.sleep(1.0)  # longer than the program waits for the writes to settle
    assert app.find_window(NOTICE) is None, "told while the program was in the background"

    come_back(ctx)
    app.wait_window(NOTICE)
    app.answer("はい", NOTICE)
    app.key("ctrl+End")
    app.type_text("x")
    app.key("ctrl+s")
    xh.assert_file(page, b"<p>theirs</p>x\r\n")
    assert app.find_window(NOTICE) is None, "own save raised the notice"

    # Typing, then the reload: two Undo steps bring the opened text back.
    app.key("ctrl+z")
    app.key("ctrl+z")
    app.key("ctrl+s")
    xh.assert_file(page, b"<p>old</p>\r\n")


def save_asks_before_overwriting(ctx):
    app = ctx.app
    page = open_file(ctx, b"<p>old</p>\r\n")
    app.key("ctrl+End")
    app.type_text("mine")
    work_elsewhere(ctx)
    write(page, b"<p>theirs</p>\r\n")
    come_back(ctx)
    app.wait_window(NOTICE)
    app.answer("いいえ", NOTICE)

    app.key("ctrl+s")
    app.wait_window(SAVE_QUESTION)
    app.answer("キャンセル", SAVE_QUESTION)
    xh.assert_file(page, b"<p>theirs</p>\r\n")

    app.key("ctrl+s")
    app.wait_window(SAVE_QUESTION)
    app.answer("はい", SAVE_QUESTION)
    xh.assert_file(page, b"<p>old</p>mine\r\n")


CASES = [("told_when_active_again", told_when_active_again),
         ("save_asks_before_overwriting", save_asks_before_overwriting)]
