"""Shell cases in a real X11 window: typed text saved byte-exact, the close
prompt, window shortcuts with several documents, the no-document state.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/shell_suite.py --app build/surimaru"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
from runner import cases_from_table  # noqa: E402
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
SAVE_DIALOG = re.compile(r"保存|[Ss]ave")


def saved_bytes(ctx, typed, expected):
    app = ctx.app
    app.type_text(typed)
    app.key("ctrl+s")
    app.save_dialog(ctx.path("out.htm"), SAVE_DIALOG)
    xh.assert_file(ctx.path("out.htm"), expected)


def close_asks(ctx):
    app = ctx.app
    app.type_text("x")
    app.menu("ファイル(&F)", "閉じる(&C)")
    app.answer("キャンセル", "保存の確認")
    assert ctx.ui.mdi_titles() == ["無題0"], ctx.ui.mdi_titles()


def new_twice_then_ctrl_w(ctx):
    app = ctx.app
    app.key("ctrl+n")
    app.key("ctrl+n")
    titles = ctx.ui.mdi_titles()   # the active document first
    assert titles[0] == "無題2" and sorted(titles) == ["無題0", "無題1", "無題2"], titles
    # Each chord closes the active document (unchanged, so without asking).
    app.key("ctrl+w")
    titles = ctx.ui.mdi_titles()
    assert sorted(titles) == ["無題0", "無題1"], titles
    app.key("ctrl+F4")
    assert ctx.ui.mdi_titles() == titles[1:], (titles, ctx.ui.mdi_titles())


def no_document_shortcuts(ctx):
    app = ctx.app
    app.menu("ファイル(&F)", "閉じる(&C)")
    assert ctx.ui.mdi_titles() == [], ctx.ui.mdi_titles()
    for chord in ("ctrl+s", "ctrl+p", "ctrl+z", "ctrl+f", "F1", "F8"):
        app.key(chord)
    assert app.active_title() == "Surimaru V1.45", app.active_title()
    app.key("ctrl+n")
    assert ctx.ui.mdi_titles() == ["無題1"], ctx.ui.mdi_titles()


def second_instance(ctx):
    first = ctx.app
    second = xh.App(ctx.xs, ctx.opts.argv, home=first.home, logdir=ctx.artifacts)
    ctx.apps.append(second)
    try:
        second.start(timeout=3)  # the message box is not a main window
    except xh.Timeout:
        pass
    second.wait_window("Surimaru")
    second.answer("OK", "Surimaru")
    second.wait_exit(10)
    assert first.alive()


CASES = (cases_from_table("saved", [("ascii", "abc", b"abc\r\n"),
                                    ("japanese", "日本語", "日本語\r\n".encode())], saved_bytes)
         + [("close_asks", close_asks, {"a11y": True}),
            ("new_twice_then_ctrl_w", new_twice_then_ctrl_w, {"a11y": True}),
            ("no_document_shortcuts", no_document_shortcuts, {"a11y": True}),
            ("second_instance", second_instance)])


def shared_access_keys(ctx):
    """S is shared by two items of the Tag menu: S moves between them, Enter opens."""
    app = ctx.app
    app.key("alt+t")
    assert len(app.popups()) == 1, app.popups()
    app.key("s")
    app.key("s")
    app.key("s")
    app.key("Return")
    assert len(app.popups()) == 2, app.popups()
    # The submenu opens with 太字(&Bold) highlighted; B moves on to +1(&Big)
    # and back again.
    app.key("b")
    app.key("b")
    app.key("Return")
    assert ctx.ui.text() == "<b></b>", ctx.ui.text()


def open_menu_items(ctx):
    """Captions (without &) of the items of the menus on screen."""
    return [item.name for item in ctx.ui.find_all(role="menu item")]


def shared_menu_bar_key(ctx):
    """タグ(&T) and タグ登録(&T): Alt+T opens the first, Alt+T again the second;
    with the menus closed (Esc, Esc), Alt+T starts from the first again."""
    app = ctx.app

    def tags_menu_is_open():
        items = open_menu_items(ctx)
        assert "ページ設定(BODY)" in items and "登録" not in items, items

    app.key("alt+t")
    tags_menu_is_open()
    app.key("Escape")
    app.key("Escape")
    app.key("alt+t")
    tags_menu_is_open()
    app.key("alt+t")
    app.screenshot(ctx.path("menu.png"))
    assert len(app.popups()) == 1, app.popups()
    items = open_menu_items(ctx)
    assert "登録" in items and "ページ設定(BODY)" not in items, items


def shared_key_with_a_disabled_item(ctx):
    """Nothing selected: 切り取り(&T) is disabled, so T opens タイムスタンプ(&T) at once."""
    app = ctx.app
    app.key("alt+e")
    app.key("t")
    assert len(app.popups()) == 2, app.popups()
    assert "時刻のみ(I)" in open_menu_items(ctx), open_menu_items(ctx)
    app.key("Return")   # 時刻のみ, highlighted on opening
    assert app.popups() == [], app.popups()
    assert re.fullmatch(r"\d{1,2}:\d{2}(:\d{2})?", ctx.ui.text()), ctx.ui.text()


def shift_jis_file_stays_shift_jis(ctx):
    """A Shift_JIS page opened, edited with Japanese and saved stays Shift_JIS."""
    app = ctx.app
    path = ctx.path("sjis.htm")
    with open(path, "wb") as f:
        f.write("<p>日本語</p>\r\n".encode("cp932"))
    app.key("ctrl+o")
    app.save_dialog(path, re.compile(r"開く|[Oo]pen"))
    app.key("ctrl+End")
    app.type_text("〜追記")
    app.key("ctrl+s")
    xh.wait_until(lambda: open(path, "rb").read() != "<p>日本語</p>\r\n".encode("cp932"),
                  what="file saved")
    xh.assert_file(path, "<p>日本語</p>～追記\r\n".encode("cp932"))


def exit_with_modeless_dialogs_open(ctx):
    """Closing the main window ends the program, open tool windows and all."""
    app = ctx.app
    app.key("ctrl+f")
    app.wait_window("文字列の検索")
    app.focus(app.main_window())
    app.key("alt+t", "t", "Down", "Return")   # 表作成 > 行(&TR)
    app.wait_window("<TR>タグの設定")
    app.close_window(app.main_window())
    assert app.wait_exit(10) == 0


CASES += [("exit_with_modeless_dialogs_open", exit_with_modeless_dialogs_open)]

CASES += [("shift_jis_file_stays_shift_jis", shift_jis_file_stays_shift_jis)]

CASES += [("shared_access_keys", shared_access_keys, {"a11y": True}),
          ("shared_menu_bar_key", shared_menu_bar_key, {"a11y": True}),
          ("shared_key_with_a_disabled_item", shared_key_with_a_disabled_item, {"a11y": True})]
