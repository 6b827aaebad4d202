"""Files given on the command line, in a real X11 window: the first start
opens them instead of 無題0, and a second start hands its files to the
running window and ends; a file dropped from another program (an XDND drag
source of our own, as a file manager is one) opens as a document.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/files_from_outside_suite.py --app build/surimaru"""
import os
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdnd_source import XdndSource, uri_list  # noqa: E402

DEFAULT_APP = ["surimaru"]


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def second_start_hands_files_over(ctx):
    home = xh.mkdtemp("xh-home-")
    first_page = ctx.path("first.html")
    other_page = ctx.path("other.html")
    write(first_page, b"<p>first</p>")
    write(other_page, b"<p>other</p>")
    first = ctx.start_app(ctx.opts.argv + [first_page], home=home)
    ui = ctx.ui
    xh.wait_until(lambda: first_page in ui.mdi_titles(), 10, what="the given file open")
    assert "無題0" not in ui.mdi_titles(), ui.mdi_titles()

    # The second start names its file relative to its own working folder.
    second = xh.App(ctx.xs, ctx.opts.argv + ["other.html"], home=home, cwd=ctx.out, logdir=ctx.artifacts)
    ctx.apps.append(second)
    try:
        second.start(timeout=3)  # it shows no window of its own, and ends
    except (xh.Timeout, xh.HarnessError):
        pass
    assert second.wait_exit(10) == 0
    xh.wait_until(lambda: other_page in ui.mdi_titles(), 10, what="the handed-over file open in the first window")
    assert first.alive()



def active_frame(ui, title):
    for pane in ui.find_all(role="layered pane"):
        for i in range(pane.childCount):
            c = pane.getChildAtIndex(i)
            if c is not None and c.getRoleName() == "frame" and c.name == title:
                return c
    return None


def drop_file(ctx, win, x, y, path):
    """Drop one file on top-level window win at root (x, y), as a file manager
    does, and return once the target has finished with the drop."""
    gx, gy, gw, gh = win.geometry
    assert gx <= x < gx + gw and gy <= y < gy + gh, (x, y, win.geometry)
    with XdndSource(ctx.xs.name, log=ctx.app.log) as src:
        _, finished = src.drop(win.id, x, y, {"text/uri-list": uri_list(path)})
    assert any(t == "text/uri-list" for t, _ in src.requests), src.requests
    assert finished[0] == win.id and finished[1] & 1, finished
    ctx.app.sync()


def shows_document(ui, path, text):
    xh.wait_until(lambda: path in ui.mdi_titles(), 10,
                  what=lambda: f"{path} open (documents {ui.mdi_titles()})")
    assert ui.mdi_titles()[0] == path, ui.mdi_titles()
    frame = xh.wait_until(lambda: active_frame(ui, path), 5, what=f"the frame of {path}")
    got = ui.find(role="text", within=frame).queryText().getText(0, -1)
    assert got == text, (got, text)


def dropped_file_opens(ctx):
    # The final line break belongs to the file, not to the text shown.
    body = "<p>dropped ドロップ</p>\n<p>二行目</p>"
    on_text = ctx.path("dropped ページ.html")
    on_frame = ctx.path("on the menu bar.html")
    write(on_text, (body + "\n").encode())
    write(on_frame, b"<p>menu bar</p>")
    app = ctx.app
    ui = ctx.ui
    xh.wait_until(lambda: "無題0" in ui.mdi_titles(), 10, what="the first empty document")
    main = app.main_window()
    assert main is not None, app.titles()

    # On the document text area.
    edit = ui.find(role="text", within=active_frame(ui, "無題0"))
    e = edit.queryComponent().getExtents(ui.at.DESKTOP_COORDS)
    drop_file(ctx, main, e.x + e.width // 2, e.y + e.height // 2, on_text)
    shows_document(ui, on_text, body)
    assert "無題0" in ui.mdi_titles(), ui.mdi_titles()

    # On the main window outside the documents: the empty right end of its
    # menu bar, at the top of the window (there is no window manager frame).
    gx, gy, gw, gh = main.geometry
    drop_file(ctx, main, gx + gw - 10, gy + 8, on_frame)
    shows_document(ui, on_frame, "<p>menu bar</p>")
    assert on_text in ui.mdi_titles(), ui.mdi_titles()
    assert app.alive()

def same_file_by_another_name_comes_to_the_front(ctx):
    home = xh.mkdtemp("xh-home-")
    page = ctx.path("page.html")
    write(page, b"<p>page</p>")
    os.symlink(page, ctx.path("link.html"))
    first = ctx.start_app(ctx.opts.argv + [page], home=home)
    ui = ctx.ui
    xh.wait_until(lambda: page in ui.mdi_titles(), 10, what="the given file open")
    first.key("ctrl+n")
    xh.wait_until(lambda: ui.mdi_titles()[0].startswith("無題"), 10, what="a new document in front")
    first.type_text("unsaved")

    second = xh.App(ctx.xs, ctx.opts.argv + ["link.html"], home=home, cwd=ctx.out, logdir=ctx.artifacts)
    ctx.apps.append(second)
    try:
        second.start(timeout=3)
    except (xh.Timeout, xh.HarnessError):
        pass
    assert second.wait_exit(10) == 0
    xh.wait_until(lambda: ui.mdi_titles()[0] == page, 10,
                  what=lambda: f"{page} in front again (documents {ui.mdi_titles()})")
    assert sorted(ui.mdi_titles()) == sorted([page, "無題1"]), ui.mdi_titles()
    assert first.alive()


def one_line_page_opens_broken_and_asks_before_saving(ctx):
    home = xh.mkdtemp("xh-home-")
    page = ctx.path("min.html")
    data = b"<html><body>" + "<div><p>日本語の段落</p></div>".encode() * 40000 + b"</body></html>"
    write(page, data)
    app = ctx.start_app(ctx.opts.argv + [page], home=home)
    app.answer("OK", "長い行", timeout=60)
    ui = ctx.ui
    xh.wait_until(lambda: page in ui.mdi_titles(), 10, what="the page open")
    app.key("ctrl+end")
    app.type_text("x")
    app.key("ctrl+s")
    app.answer("いいえ(&N)", "保存の確認")
    xh.assert_file(page, data)
    assert app.alive()


CASES = [("second_start_hands_files_over", second_start_hands_files_over, {"a11y": True}),
         ("same_file_by_another_name_comes_to_the_front", same_file_by_another_name_comes_to_the_front, {"a11y": True}),
         ("one_line_page_opens_broken_and_asks_before_saving", one_line_page_opens_broken_and_asks_before_saving,
          {"a11y": True}),
         ("dropped_file_opens", dropped_file_opens, {"a11y": True})]
