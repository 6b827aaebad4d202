"""Crash recovery in a real X11 window: type into an untitled document and a
5 MB Shift_JIS page, wait for the recovery journal, SIGKILL the program, start
it again, restore, save, and compare the bytes exactly.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/recovery_suite.py --app build/surimaru"""
import glob
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
from runner import cases_from_table  # noqa: E402
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
OPEN_DIALOG = re.compile(r"開く|[Oo]pen")
SAVE_DIALOG = re.compile(r"保存|[Ss]ave")


def journals(app):
    folder = os.path.join(app.home, ".local", "state", "surimaru", "recovery")
    return glob.glob(os.path.join(folder, "*.journal"))


def big_shift_jis_page():
    head = '<html><head><meta charset="Shift_JIS"></head><body>\r\n'
    line = "<p>日本語の段落です。ｶﾀｶﾅと①を含む行、ASCII text.</p>\r\n"
    count = 5 * 1024 * 1024 // len(line.encode("cp932"))
    return (head + line * count + "</body></html>\r\n").encode("cp932")


def restart_same_home(ctx, first):
    app = xh.App(ctx.xs, ctx.opts.argv, home=first.home, logdir=ctx.artifacts)
    ctx.apps.append(app)
    app.start()
    return app


def kill_restore_save(ctx):
    app = ctx.app
    app.type_text("<p>abc\n")
    app.type_text("日本語の本文")
    page = ctx.path("big.htm")
    original = big_shift_jis_page()
    with open(page, "wb") as f:
        f.write(original)
    app.key("ctrl+o")
    app.save_dialog(page, OPEN_DIALOG)
    app.type_text("X")
    xh.wait_until(lambda: len(journals(app)) == 2, 20, what="both documents journaled")

    os.kill(app.pid, signal.SIGKILL)
    app.wait_exit(10)
    # Killed on purpose: the runner's "did not crash" check is not for it.
    ctx.apps.remove(app)
    assert open(page, "rb").read() == original

    again = restart_same_home(ctx, app)
    again.wait_window("文書の復元")
    again.answer("OK", "文書の復元")
    # The page was restored last, so it is the active document.
    again.key("ctrl+s")
    xh.wait_until(lambda: os.path.getsize(page) == len(original) + 1, 20, what="page saved")
    xh.assert_file(page, b"X" + original)
    # The restored untitled document is 無題1, second in the window list.
    again.menu("ウィンドウ(&W)", "2")
    again.key("ctrl+s")
    out = ctx.path("untitled.htm")
    again.save_dialog(out, SAVE_DIALOG)
    xh.assert_file(out, "<p>abc\r\n日本語の本文\r\n".encode())
    # Both are saved: nothing is left to offer at the next start.
    xh.wait_until(lambda: not journals(again), 10, what="journals removed after saving")


def restored_page_asks_before_overwriting_a_changed_file(ctx):
    """A page with CR-only line breaks is edited and the program killed;
    another program then rewrites the page. After the restart the offer says
    so, and the restored page's first Ctrl+S asks before it writes over the
    other program's text: キャンセル keeps that text, はい saves the restored
    one with its CR line breaks."""
    app = ctx.app
    page = ctx.path("a.html")
    with open(page, "wb") as f:
        f.write(b"<p>one</p>\r<p>two</p>\r")
    app.key("ctrl+o")
    app.save_dialog(page, OPEN_DIALOG)
    app.type_text("X")
    xh.wait_until(lambda: len(journals(app)) == 1, 20, what="page journaled")
    os.kill(app.pid, signal.SIGKILL)
    app.wait_exit(10)
    ctx.apps.remove(app)   # killed on purpose: not a crash
    theirs = b"<p>the other program's text</p>\n"
    with open(page, "wb") as f:
        f.write(theirs)

    again = restart_same_home(ctx, app)
    again.wait_window("文書の復元")
    again.answer("OK", "文書の復元")
    again.key("ctrl+s")
    again.answer("キャンセル", "保存の確認")
    xh.assert_file(page, theirs)
    again.key("ctrl+s")
    again.answer("はい", "保存の確認")
    xh.wait_until(lambda: open(page, "rb").read() != theirs, 20, what="page saved")
    xh.assert_file(page, b"X<p>one</p>\r<p>two</p>\r")


def second_instance_leaves_the_journal(ctx):
    first = ctx.app
    first.type_text("unsaved")
    xh.wait_until(lambda: len(journals(first)) == 1, 20, what="journal written")
    written = open(journals(first)[0], "rb").read()
    second = xh.App(ctx.xs, ctx.opts.argv, home=first.home, logdir=ctx.artifacts)
    ctx.apps.append(second)
    second.start(any_window=True)
    second.answer("OK", "Surimaru")
    second.wait_exit(10)
    assert [open(p, "rb").read() for p in journals(first)] == [written]
    first.close_window()
    first.answer("いいえ(&N)", "保存の確認")
    assert first.wait_exit(10) == 0
    assert not journals(first), journals(first)


def kill_during_in_place_save(ctx, moment):
    """A hard-linked 19 MB page is saved in place and the program is killed at
    `moment`: soon after Ctrl+S, once the copy of the old bytes and the record
    of the save are on disk, or once the file has been cut short. Whatever the
    moment, the next start loses nothing: the file is whole (old or new), or
    the interrupted save is offered and its new version saves to exactly the
    new bytes."""
    app = ctx.app
    page, twin = ctx.path("big.htm"), ctx.path("twin.htm")
    line = "<p>日本語の段落です。ASCII text and more text.</p>\n"
    # Just under the size that opens with a progress dialog (20,000,000
    # bytes), so that the open ends before the keys below are typed.
    original = (line * (19_000_000 // len(line.encode()))).encode()
    with open(page, "wb") as f:
        f.write(original)
    os.link(page, twin)
    app.key("ctrl+o")
    app.save_dialog(page, OPEN_DIALOG)
    app.type_text("X")
    folder = os.path.join(app.home, ".local", "state", "surimaru", "recovery")
    app.key("ctrl+s", sync=False)   # the save blocks the program: do not wait for it
    if moment == "soon":
        time.sleep(0.2)
    else:
        def reached():
            marked = glob.glob(os.path.join(folder, "*.inplace"))
            return marked and (moment == "copy made" or os.path.getsize(page) != len(original))
        xh.wait_until(reached, 30, what=moment, interval=0.0005)
    os.kill(app.pid, signal.SIGKILL)
    app.wait_exit(10)
    ctx.apps.remove(app)   # killed on purpose: not a crash
    cut = os.path.getsize(page)

    saved = b"X" + original
    again = restart_same_home(ctx, app)
    if "文書の復元" not in again.titles():
        on_disk = open(page, "rb").read()
        assert on_disk in (original, saved), f"file cut short: {len(on_disk)} bytes"
        return
    print(f"    killed ({moment}) with the file at {cut} of {len(saved)} bytes: the save is offered")
    again.answer("OK", "文書の復元")
    again.wait_window("文書の復元")          # which versions were opened, and as what
    again.answer("OK", "文書の復元")
    again.menu("ウィンドウ(&W)", "2")          # the version being saved, under the file's name
    again.key("ctrl+s")
    xh.wait_until(lambda: os.path.getsize(page) == len(saved), 30, what="page saved")
    xh.assert_file(page, saved)
    assert os.path.samefile(page, twin)


CASES = cases_from_table("kill_during_in_place_save",
                         [("soon", "soon"), ("copy_made", "copy made"), ("file_cut_short", "file cut short")],
                         kill_during_in_place_save)
CASES += [("kill_restore_save", kill_restore_save),
          ("restored_page_asks_before_overwriting_a_changed_file",
           restored_page_asks_before_overwriting_a_changed_file),
          ("second_instance_leaves_the_journal", second_instance_leaves_the_journal)]
