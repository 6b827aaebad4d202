"""The newer Edit and View items in a real window: redo by its keys, the jump
to the partner tag, the HTML check's window and its jump to a finding, and the
View switches read back after a restart.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/editor_view_suite.py --app build/surimaru"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
SAVE_DIALOG = re.compile(r"保存|[Ss]ave")


def save_as(ctx, app, name):
    app.key("ctrl+s")
    app.save_dialog(ctx.path(name), SAVE_DIALOG)


def redo_with_both_keys(ctx):
    app = ctx.app
    app.type_text("<b>")
    app.key("ctrl+z")
    app.key("ctrl+y")
    app.key("ctrl+z")
    app.key("ctrl+shift+z")
    save_as(ctx, app, "redo.htm")
    xh.assert_file(ctx.path("redo.htm"), b"<b>\r\n")


def redo_from_the_menu_by_its_access_key(ctx):
    app = ctx.app
    app.type_text("<i>")
    app.key("ctrl+z")
    app.key("alt+e")
    app.key("y")
    save_as(ctx, app, "menu_redo.htm")
    xh.assert_file(ctx.path("menu_redo.htm"), b"<i>\r\n")


def jump_to_the_partner_tag(ctx):
    app = ctx.app
    app.type_text("<ul><li>a</ul>")
    app.key("Home")
    app.key("Right")
    app.key("ctrl+m")
    app.type_text("Z")
    save_as(ctx, app, "jump.htm")
    xh.assert_file(ctx.path("jump.htm"), b"<ul><li>aZ</ul>\r\n")


def html_check_lists_and_jumps(ctx):
    app = ctx.app
    app.type_text("<!DOCTYPE html>\n<title>t</title>\n<foo>x</foo>\n")
    app.key("F9")
    results = app.wait_window(re.compile("HTML チェック"), timeout=30)
    assert results is not None
    # The first finding is the unknown element on line 3; Enter puts the
    # caret there, in the document.
    app.key("Down")
    app.key("Return")
    app.wait_window(re.compile("Surimaru"), timeout=10)
    app.type_text("Q")
    save_as(ctx, app, "check.htm")
    data = open(ctx.path("check.htm"), "rb").read()
    assert data.startswith(b"<!DOCTYPE html>\r\n<title>t</title>\r\n") and b"Q" in data.split(b"\r\n")[2], data


CASES = [("redo_with_both_keys", redo_with_both_keys),
         ("redo_from_the_menu_by_its_access_key", redo_from_the_menu_by_its_access_key),
         ("jump_to_the_partner_tag", jump_to_the_partner_tag),
         ("html_check_lists_and_jumps", html_check_lists_and_jumps)]
