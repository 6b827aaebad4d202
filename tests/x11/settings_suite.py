"""User-defined tags when Data.ini cannot be read, in a real X11 window.
The program runs from a copy in a folder of its own, so that its Data.ini
(kept beside a program whose folder is writable) is the case's own.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/settings_suite.py --app build/surimaru"""
import glob
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]


def tags_registered_over_an_unreadable_file_are_kept(ctx):
    folder = ctx.path("program")
    os.makedirs(folder)
    program = shutil.copy(shutil.which(ctx.opts.argv[0]) or ctx.opts.argv[0], folder)
    settings = os.path.join(folder, "Data.ini")
    unreadable = b"[Tags]\r\n1=a\0b\r\n2=<p>\r\n"   # as an earlier version wrote U+0000
    with open(settings, "wb") as f:
        f.write(unreadable)

    app = ctx.start_app(argv=[program])
    app.key("alt+t", "alt+t", "Return")          # タグ登録(&T) > 登録
    app.wait_window("ユーザー定義タグ登録")
    app.key("ctrl+a")                             # 1: "ab", the old text without its NUL
    app.type_text("<br>")
    app.key("Return")                             # 登録
    app.wait_window_gone("ユーザー定義タグ登録")
    app.close_window(app.main_window())

    app.wait_window("Surihon")
    tree = ctx.ui.dump()
    kept = glob.glob(os.path.join(folder, "Data-*.ini"))
    assert len(kept) == 1, kept
    assert settings in tree and kept[0] in tree, tree
    app.answer("OK", "Surihon")
    assert app.wait_exit(10) == 0
    xh.assert_file(settings, unreadable)
    xh.assert_file(kept[0], b"[Tags]\r\n1=<br>\r\n2=<p>\r\n3=\r\n4=\r\n5=\r\n6=\r\n7=\r\n8=\r\n")


CASES = [("tags_registered_over_an_unreadable_file_are_kept",
          tags_registered_over_an_unreadable_file_are_kept, {"a11y": True})]
