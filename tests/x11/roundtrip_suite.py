"""Files that come back byte for byte, tried in a real X11 window: a page with
U+2029, a file that mixes line breaks, an old Mac file, and a Shift_JIS page
saved as UTF-8 instead.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/roundtrip_suite.py --app build/surimaru"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
OPEN_DIALOG = re.compile(r"開く|[Oo]pen")


def open_file(ctx, name, data):
    path = ctx.path(name)
    with open(path, "wb") as f:
        f.write(data)
    ctx.app.key("ctrl+o")
    ctx.app.save_dialog(path, OPEN_DIALOG)
    return path


def save_and_wait(ctx, path, old):
    ctx.app.key("ctrl+s")
    xh.wait_until(lambda: open(path, "rb").read() != old, what="file saved")


def paragraph_separator_stays(ctx):
    """A U+2029 inside a line is a character, not a line break, and is saved as it was."""
    old = "<p>段落\u2029区切り</p>\r\n<p>二行目</p>\r\n".encode()
    path = open_file(ctx, "sep.htm", old)
    ctx.app.screenshot(ctx.path("opened.png"))
    ctx.app.key("ctrl+End")
    ctx.app.type_text("!")
    save_and_wait(ctx, path, old)
    xh.assert_file(path, "<p>段落\u2029区切り</p>\r\n<p>二行目</p>!\r\n".encode())


def mixed_line_breaks_told_at_open(ctx):
    """A file mixing CR LF and LF says at open that Save writes CRLF."""
    old = b"a\r\nb\nc\r\n"
    path = open_file(ctx, "mixed.htm", old)
    ctx.app.wait_window("改行コード")
    ctx.app.answer("OK", "改行コード")
    ctx.app.ensure_focus()
    ctx.app.key("ctrl+End")
    ctx.app.type_text("d")
    save_and_wait(ctx, path, old)
    xh.assert_file(path, b"a\r\nb\r\ncd\r\n")


def old_mac_file_keeps_cr(ctx):
    """An old Mac file (CR alone) edited and saved keeps CR."""
    old = "一\r二\r".encode("cp932")
    path = open_file(ctx, "mac.txt", old)
    ctx.app.key("ctrl+End")
    ctx.app.type_text("x\ny")
    save_and_wait(ctx, path, old)
    xh.assert_file(path, "一\r二x\ry\r".encode("cp932"))


def utf8_instead_declares_utf8(ctx):
    """¥ in a Shift_JIS page: Save asks, Yes writes UTF-8 with charset=UTF-8; Undo takes the declaration back."""
    old = '<meta charset="Shift_JIS">\r\n<p>日本</p>\r\n'.encode("cp932")
    path = open_file(ctx, "sjis.htm", old)
    ctx.app.key("ctrl+End")
    ctx.app.type_text("¥100")
    ctx.app.key("ctrl+s")
    ctx.app.wait_window("保存の確認")
    ctx.app.screenshot(ctx.path("question.png"))
    ctx.app.answer("はい", "保存の確認")
    xh.wait_until(lambda: open(path, "rb").read() != old, what="file saved")
    xh.assert_file(path, '<meta charset="UTF-8">\r\n<p>日本</p>¥100\r\n'.encode())
    ctx.app.ensure_focus()
    ctx.app.key("ctrl+z")   # the declaration only; the file stays UTF-8
    ctx.app.key("ctrl+s")
    xh.wait_until(lambda: b"Shift_JIS" in open(path, "rb").read(), what="file saved")
    xh.assert_file(path, '<meta charset="Shift_JIS">\r\n<p>日本</p>¥100\r\n'.encode())

CASES = [("paragraph_separator_stays", paragraph_separator_stays),
         ("mixed_line_breaks_told_at_open", mixed_line_breaks_told_at_open),
         ("old_mac_file_keeps_cr", old_mac_file_keeps_cr),
         ("utf8_instead_declares_utf8", utf8_instead_declares_utf8)]
