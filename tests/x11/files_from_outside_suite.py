"""Files given on the command line, in a real X11 window: the first start
opens them instead of 無題0, and a second start hands its files to the
running window and ends. (Dropping files is tested offscreen only: the
harness has no XDND drag source.)
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/files_from_outside_suite.py --app build/surimaru"""
import os
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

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


CASES = [("second_start_hands_files_over", second_start_hands_files_over, {"a11y": True})]
