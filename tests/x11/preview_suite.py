"""Preview in a real X11 window on a desktop with nothing to open the page
with (no xdg-open, no browser on PATH): Ctrl+P says so in a message box.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/preview_suite.py --app build/surimaru"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]
SAVE_DIALOG = re.compile(r"保存|[Ss]ave")


def preview_without_an_opener(ctx):
    empty_bin = ctx.path("empty-bin")
    os.mkdir(empty_bin)
    argv = [os.path.abspath(ctx.opts.argv[0])] + list(ctx.opts.argv[1:])
    app = xh.App(ctx.xs, argv, logdir=ctx.artifacts, env={"PATH": empty_bin})
    ctx.apps.append(app)
    app.start()
    app.type_text("<p>x</p>")
    app.key("ctrl+s")
    app.save_dialog(ctx.path("page.html"), SAVE_DIALOG)
    app.key("ctrl+p")
    app.wait_window("Surihon")
    app.screenshot(ctx.path("message.png"))
    texts = [label.name for label in ctx.ui.find_all(role="label")]
    assert any(ctx.path("page.html") in text and "開くプログラムが見つかりません" in text for text in texts), texts
    app.answer("OK", "Surihon")
    assert app.alive()


CASES = [("preview_without_an_opener", preview_without_an_opener, {"a11y": True})]
