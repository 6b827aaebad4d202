"""Start-up with something other than a lock file at the single-instance lock
path, in a real X11 window.
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/lock_suite.py --app build/surimaru"""
import os
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]


def lock_path_in(home):
    """Where the program puts its lock for the harness's XDG_RUNTIME_DIR."""
    return os.path.join(home, ".runtime", f"surimaru-{os.getuid()}.lock")


def empty_folder_makes_way(ctx):
    home = xh.mkdtemp("xh-home-")
    lock = lock_path_in(home)
    os.makedirs(lock)
    first = ctx.start_app(home=home)
    assert os.path.isfile(lock), "the lock file took the empty folder's place"
    # And the lock works: a second start is refused with the usual message.
    second = xh.App(ctx.xs, ctx.opts.argv, home=home, logdir=ctx.artifacts)
    ctx.apps.append(second)
    try:
        second.start(timeout=3)  # the message box is not a main window
    except xh.Timeout:
        pass
    second.wait_window("Surimaru")
    second.answer("OK", "Surimaru")
    second.wait_exit(10)
    assert first.alive()


def folder_in_use_is_explained(ctx):
    home = xh.mkdtemp("xh-home-")
    lock = lock_path_in(home)
    os.makedirs(lock)
    with open(os.path.join(lock, "notes.txt"), "w") as notes:
        notes.write("mine")
    app = ctx.start_app(home=home, any_window=True)
    app.wait_window("Surimaru")
    tree = ctx.ui.dump()
    assert "ロックファイルではないフォルダー" in tree and lock in tree, tree
    assert "すでにSurimaruは起動されています。" not in tree, tree
    app.answer("OK", "Surimaru")
    app.wait_exit(10)
    assert os.path.isfile(os.path.join(lock, "notes.txt")), "the user's folder was left alone"


def fresh_empty_lock_file_is_taken_over(ctx):
    home = xh.mkdtemp("xh-home-")
    lock = lock_path_in(home)
    os.makedirs(os.path.dirname(lock))
    open(lock, "wb").close()  # as a crash during start-up leaves it
    ctx.start_app(home=home)
    with open(lock, "rb") as f:
        assert f.readline().strip() == str(ctx.app.proc.pid).encode(), "the lock names the new instance"


CASES = [("empty_folder_makes_way", empty_folder_makes_way),
         ("folder_in_use_is_explained", folder_in_use_is_explained, {"a11y": True}),
         ("fresh_empty_lock_file_is_taken_over", fresh_empty_lock_file_is_taken_over)]
