"""A 53 MB page opened in a real X11 window: a progress dialog with キャンセル
appears while the window keeps answering, キャンセル leaves no document, and a
second open that is let run ends with the page as the active document; すべて
置換 in a page of over ten million characters saves exactly the replaced bytes.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/large_files_suite.py --app build/surimaru"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
OPEN_DIALOG = re.compile(r"開く|[Oo]pen")
PROGRESS = "読み込み中"


def large_page(path):
    row = '<p class="note">日本語の段落です。<b>太字</b>とリンク<a href="next.htm">次へ</a></p>\r\n'.encode()
    with open(path, "wb") as f:
        f.write(b"<html>\r\n<body>\r\n")
        f.write(row * (53_000_000 // len(row)))
        f.write(b"</body>\r\n</html>\r\n")


def start_open(ctx, path):
    ctx.app.key("ctrl+o")
    ctx.app.save_dialog(path, OPEN_DIALOG)


def cancel_then_open_whole(ctx):
    path = ctx.path("large.htm")
    large_page(path)
    ui = ctx.ui
    xh.wait_until(lambda: "無題0" in ui.mdi_titles(), 10, what="the first empty document")

    start_open(ctx, path)
    ctx.app.wait_window(PROGRESS, timeout=20)
    # The window answers while the page loads: sync() pings it twice.
    started = time.monotonic()
    ctx.app.sync(timeout=5)
    ctx.app.log(f"answered a ping during the load in {time.monotonic() - started:.2f} s")
    ctx.app.screenshot(ctx.path("loading.png"))
    ctx.app.answer("キャンセル", PROGRESS)  # Escape, as the button
    ctx.app.wait_window_gone(PROGRESS, timeout=20)
    xh.wait_until(lambda: ui.mdi_titles() == ["無題0"], 10, what="only 無題0 left after キャンセル")

    ctx.app.ensure_focus()
    start_open(ctx, path)
    ctx.app.wait_window_gone(PROGRESS, timeout=60)
    xh.wait_until(lambda: path in ui.mdi_titles(), 10, what="the page open as a document")
    # The status bar names the active document.
    ui.find(path, role="label")
    ctx.app.screenshot(ctx.path("opened.png"))


def replace_all_in_a_large_page(ctx):
    # Over ten million characters: すべて置換 works in slices with progress,
    # a surrogate pair in every row, and the saved bytes are exactly the
    # replaced page.
    row = "<p>段落𠮷の段落</p>\r\n"
    page = "<html>\r\n" + row * (10_500_000 // len(row)) + "</html>\r\n"
    path = ctx.path("replace.htm")
    with open(path, "wb") as f:
        f.write(page.encode())
    app = ctx.start_app(ctx.opts.argv + [path])
    ui = ctx.ui
    xh.wait_until(lambda: path in ui.mdi_titles(), 60, what="the page open as a document")
    app.key("ctrl+r")
    dialog = app.wait_window("置換")
    app.type_text("段落")
    app.key("Tab")
    app.type_text("para")
    ui.click("すべて置換")
    app.answer("OK", "すべて置換完了", timeout=120, exclude=(dialog.id,))
    app.focus(dialog)
    app.key("Escape")
    app.wait_closed(dialog)
    app.key("ctrl+s")
    xh.wait_until(lambda: os.path.getsize(path) != len(page.encode()), 120, what="the page saved")
    app.sync(timeout=60)
    xh.assert_file(path, page.replace("段落", "para").encode())


CASES = [("cancel_then_open_whole", cancel_then_open_whole, {"a11y": True}),
         ("replace_all_in_a_large_page", replace_all_in_a_large_page, {"a11y": True})]
