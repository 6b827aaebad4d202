"""The Caps Lock and Num Lock panels of the status bar follow the keyboard,
in a real X11 window (only the X server knows the lock keys' state).
Run: /usr/bin/python3 <xharness>/lib/runner.py tests/x11/lock_panels_suite.py --app build/surimaru"""
import os
import sys

sys.path.insert(0, os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib"))
from runner import cases_from_table  # noqa: E402
import xharness as xh  # noqa: E402

DEFAULT_APP = ["surimaru"]


def shown_on(ctx, caption):
    """Whether the panel with this caption is shown active (enabled)."""
    states = ctx.ui.states(ctx.ui.find(caption, "label"))
    return "enabled" in states or "sensitive" in states


def lock_key_toggles_its_panel(ctx, key, caption, other):
    app = ctx.app
    ctx.ui.find(caption, "label")
    assert not shown_on(ctx, caption), f"{caption} shown on before {key} was pressed"
    app.key(key)
    xh.wait_until(lambda: shown_on(ctx, caption), 5, what=f"{caption} shown on")
    assert not shown_on(ctx, other), f"{other} follows {key} too"
    # Typing goes on as usual, and the second press turns the panel off.
    app.type_text("a")
    app.key(key)
    xh.wait_until(lambda: not shown_on(ctx, caption), 5, what=f"{caption} shown off")


CASES = cases_from_table("lock", [("caps", "Caps_Lock", "CAPS", "NUM"),
                                  ("num", "Num_Lock", "NUM", "CAPS")],
                         lock_key_toggles_its_panel, a11y=True)
