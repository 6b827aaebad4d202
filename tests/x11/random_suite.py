"""A random-command run in a real X11 window: menus by access keys, typing
(ASCII, and Japanese through the clipboard), copy and paste, undo, new, open,
save and close, dialogs answered OK or Cancel, find and replace. After every
command the program must still be alive and answer; the text of the active
document must be what a model of the expected text says; every save must
write exactly that text. The seed is printed first, so a failing run can be
replayed.

Run (not part of CI; takes as long as asked):
  /usr/bin/python3 tests/x11/random_suite.py --app build/surimaru [--seed N] [--minutes M]
or through the runner, with the seed and length in the environment:
  SURIMARU_RANDOM_SEED=N SURIMARU_RANDOM_MINUTES=M /usr/bin/python3 \\
      <xharness>/lib/runner.py tests/x11/random_suite.py --app build/surimaru --case-timeout 600

The clipboard is always owned by someone when the run pastes (the harness's
xclip, or the program after a copy): pasting with an empty clipboard is a
separate case, not a random step."""
import os
import random
import re
import sys
import time

HARNESS = os.path.join(os.environ.get("XHARNESS", "/work/shared/tools/xharness"), "lib")
sys.path.insert(0, HARNESS)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xharness as xh  # noqa: E402
from random_model import Document, Model, file_bytes  # noqa: E402

DEFAULT_APP = ["surimaru"]
SAVE_DIALOG = re.compile(r"保存|[Ss]ave")
OPEN_DIALOG = re.compile(r"開く|[Oo]pen")
WORDS = ["abc", "html", "body", "Title", "<p>", "</p>", "a-b", "x=1", "42", "Page", "img"]
JAPANESE = ["日本語", "ひらがな", "カタカナ", "漢字と仮名", "全角〜波線", "「括弧」", "①②", "森鷗外", "𠮷野家"]


class RandomRun:
    def __init__(self, ctx, rng, seconds):
        self.ctx, self.app, self.ui = ctx, ctx.app, ctx.ui
        self.rng, self.deadline = rng, time.monotonic() + seconds
        self.model = Model()
        self.files = 0
        self.steps = 0
        self.findings = set()     # faults seen that the run could go on past
        self.last_command = "start"

    # reading the program --------------------------------------------------
    # The document windows are read over AT-SPI from their one container,
    # found once: walking the whole widget tree after every command (menus,
    # 63 toolbar buttons) would take seconds.
    def pane(self):
        if getattr(self, "_pane", None) is None:
            self._pane = self.ui.find(role="layered pane")
        return self._pane

    def frames(self):
        """(accessible frame, is active) of every document window."""
        pane = self.pane()
        out = []
        for i in range(pane.childCount):
            child = pane.getChildAtIndex(i)
            if child is not None and child.getRoleName() == "frame":
                out.append((child, bool(self.ui.states(child) & {"active", "focused"})))
        return out

    def titles(self):
        """Titles of the document windows, the active one first."""
        return [f.name for f, _ in sorted(self.frames(), key=lambda x: not x[1])]

    def actual_text(self):
        active = [f for f, is_active in self.frames() if is_active]
        assert active, "no active document window"
        editor = self.ui.find(role="text", within=active[0])
        return editor.queryText().getText(0, -1)

    def check(self, what):
        """The program lives, answers, and shows the expected document."""
        assert self.app.alive(), f"program died after {what}"
        assert self.app.sync(), f"program does not answer after {what}"
        titles = self.titles()
        expected = [d.title for d in self.model.docs]
        assert sorted(titles) == sorted(expected), f"after {what}: windows {titles}, expected {expected}"
        if titles:
            self.model.activate(titles[0])
            actual = self.actual_text()
            assert actual == self.model.active.text, (
                f"after {what} in {titles[0]}: text {actual!r}, expected {self.model.active.text!r}")

    def adopt(self, what):
        """Takes what the program shows after an insertion the run cannot
        predict exactly; the text before the caret (the old end) must stay."""
        doc = self.model.active
        actual = self.actual_text()
        assert actual.startswith(doc.text), f"{what} changed earlier text: {actual!r}"
        doc.edit(actual, "insert")

    # commands ---------------------------------------------------------------
    def menu(self, *path):
        """A menu item by its access keys."""
        if path[0] != "タグ(&T)":
            return self.app.menu(*path)
        # タグ(&T) and タグ登録(&T) share Alt+T: the first press must open タグ.
        app = self.app
        app.key("alt+t")
        xh.wait_until(lambda: len(app.popups()) == 1, what="a menu after Alt+T")
        if abs(app.popups()[0].geometry[0] - self.tag_menu_x()) > 4:
            self.findings.add("Alt+T opened タグ登録(&T) instead of タグ(&T) "
                              f"(step {self.steps}, after {self.last_command})")
            app._xdotool("key", "alt+t")   # the second press moves on to タグ
            xh.wait_until(lambda: len(app.popups()) == 1 and abs(
                app.popups()[0].geometry[0] - self.tag_menu_x()) <= 4, what="the タグ menu")
        for depth, caption in enumerate(path[1:], start=1):
            app._xdotool("key", xh.mnemonic(caption))
            want = 0 if depth == len(path) - 1 else depth + 1
            xh.wait_until(lambda: len(app.popups()) == want, 5.0,
                          what=f"menus after {caption}")
        app.sync()

    def tag_menu_x(self):
        """Where the タグ menu opens (under its item in the menu bar), seen
        once at start, when Alt+T opens it."""
        if getattr(self, "_tag_menu_x", None) is None:
            self.app.key("alt+t")
            xh.wait_until(lambda: len(self.app.popups()) == 1, what="the タグ menu")
            self._tag_menu_x = self.app.popups()[0].geometry[0]
            self.close_menus()
        return self._tag_menu_x

    def close_menus(self):
        for _ in range(4):
            if not self.app.popups():
                break
            self.app._xdotool("key", "Escape")
            self.app.sync()
        self.app._xdotool("key", "Escape")   # and leave the menu bar
        self.app.sync()

    def type_ascii(self):
        text = " ".join(self.rng.choice(WORDS) for _ in range(self.rng.randint(1, 4)))
        if self.rng.random() < 0.3:
            text += "\n"
        self.app.key("ctrl+End")
        self.app.type_text(text)
        self.model.active.edit(self.model.active.text + text, "type")

    def paste_japanese(self):
        text = "".join(self.rng.choice(JAPANESE) for _ in range(self.rng.randint(1, 3)))
        self.app.key("ctrl+End")
        self.app.paste(text, chord=self.rng.choice(["ctrl+v", "shift+Insert"]))
        self.model.active.edit(self.model.active.text + text, "paste")

    def copy_all_and_paste(self):
        doc = self.model.active
        if not doc.text or len(doc.text) > 400:
            return self.type_ascii()
        self.app.key("ctrl+a", "ctrl+c", "ctrl+End")
        if self.rng.random() < 0.5:
            self.app.key("ctrl+v")
        else:
            self.menu("編集(&E)", "貼り付け(&P)")
        doc.edit(doc.text + doc.text, "paste")

    def undo(self):
        doc = self.model.active
        if self.rng.random() < 0.5:
            self.app.key("ctrl+z")
        else:
            self.menu("編集(&E)", "元に戻す(&U)")
        actual = self.actual_text()
        assert doc.undo_to(actual), f"undo gave {actual!r}, never an earlier text of {doc.title}"

    def new_document(self):
        before = set(self.titles())
        if self.rng.random() < 0.5:
            self.app.key("ctrl+n")
        else:
            self.menu("ファイル(&F)", "新規作成(&N)")
        title = self.titles()[0]
        assert title not in before and title.startswith("無題"), f"new document is {title!r}"
        self.model.add(Document(title))

    def new_path(self):
        self.files += 1
        return self.ctx.path(f"page{self.files}.htm")

    def save(self, save_as=False):
        doc = self.model.active
        if not doc.text:
            return  # an empty new document is saved by other cases
        path = doc.path
        if save_as or path is None:
            path = self.new_path()
            if save_as:
                self.menu("ファイル(&F)", "名前を付けて保存(&A)...")
            else:
                self.app.key("ctrl+s")
            self.app.save_dialog(path, SAVE_DIALOG)
        else:
            self.app.key("ctrl+s")
        self.model.saved(doc, path)
        xh.assert_file(path, file_bytes(doc.text))

    def close_document(self):
        doc = self.model.active
        self.menu("ファイル(&F)", "閉じる(&C)")
        # Either the question shows or the window goes; the question may be
        # mapped a moment after the program answers again.
        xh.wait_until(lambda: self.app.find_window("保存の確認") is not None
                      or self.titles().count(doc.title) < [d.title for d in self.model.docs].count(doc.title),
                      5, what=f"the save question or {doc.title} closed")
        asked = self.app.find_window("保存の確認") is not None
        if not asked:
            assert doc.text == doc.saved_text, f"{doc.title} closed unsaved without asking"
            self.model.remove(doc)
            return
        answer = self.rng.choice(["いいえ(&N)", "キャンセル", "はい(&Y)"])
        if answer == "はい(&Y)" and not doc.text:
            answer = "いいえ(&N)"
        self.app.answer(answer, "保存の確認")
        if answer == "キャンセル":
            return
        if answer == "はい(&Y)":
            path = doc.path
            if path is None:
                path = self.new_path()
                self.app.save_dialog(path, SAVE_DIALOG)
            self.model.saved(doc, path)
            xh.assert_file(path, file_bytes(doc.text))
        self.model.remove(doc)

    def open_file(self):
        named = [d for d in self.model.docs if d.path]
        if named and self.rng.random() < 0.25:
            # A file open already: its window comes to the front, unsaved text and all.
            doc = self.rng.choice(named)
            self.app.key("ctrl+o")
            self.app.save_dialog(doc.path, OPEN_DIALOG)
            xh.wait_until(lambda: self.titles()[0] == doc.title, 5,
                          what=lambda: f"{doc.title} in front (windows {self.titles()})")
            self.model.active = doc
            return
        closed = self.model.closed_files()
        if not closed:
            return self.new_document()
        path, text = self.rng.choice(closed)
        self.app.key("ctrl+o")
        self.app.save_dialog(path, OPEN_DIALOG)
        doc = Document(path, text, path)
        self.model.add(doc)

    def find_and_overwrite(self):
        doc = self.model.active
        words = [w for w in WORDS if w.lower() in doc.text.lower() and w.isalpha()]
        if not words:
            return self.type_ascii()
        word = self.rng.choice(words)
        self.app.key("ctrl+f")
        dialog = self.app.wait_window("文字列の検索")
        self.app.type_text(word)
        self.app.key("Return")        # 次を検索: selects the first match, back to the document
        start = doc.text.lower().index(word.lower())
        self.app.type_text("Z")
        doc.edit(doc.text[:start] + "Z" + doc.text[start + len(word):], "find")
        self.app.focus(dialog)
        self.app.key("Escape")
        self.app.wait_closed(dialog)

    def replace_all(self):
        doc = self.model.active
        search = self.rng.choice(WORDS)
        replacement = self.rng.choice(["", "R", "置換", "<br>"])
        self.app.key("ctrl+r")
        dialog = self.app.wait_window("置換")
        self.app.type_text(search)
        self.app.key("Tab")
        self.app.type_text(replacement)
        self.ui.click("すべて置換")
        self.app.answer("OK", "すべて置換完了", exclude=(dialog.id,))
        if search in doc.text:
            doc.edit(doc.text.replace(search, replacement), "replace")
        self.app.focus(dialog)
        self.app.key("Escape")
        self.app.wait_closed(dialog)

    def image_dialog(self):
        self.app.key("ctrl+End")
        self.menu("タグ(&T)", "画像表示(&I)")
        dialog = self.app.wait_window("画像の表示")
        self.app.type_text("pic.png")
        if self.rng.random() < 0.5:
            self.app.key("Escape")
            self.app.wait_closed(dialog)
            return
        self.ui.click("OK")
        self.app.wait_closed(dialog)
        self.adopt("the image dialog")

    def white(self):
        self.app.key("ctrl+End")
        self.menu("タグ(&T)", "色(&C)", "白(&W)")
        self.model.active.edit(self.model.active.text + "#ffffff", "insert")

    def case_change(self):
        doc = self.model.active
        if self.rng.random() < 0.5:
            self.menu("編集(&E)", "文字列の一括変換(&M)", "一括大文字(&B)")
            doc.edit(doc.text.upper(), "case")
        else:
            self.menu("編集(&E)", "文字列の一括変換(&M)", "一括小文字(&S)")
            doc.edit(doc.text.lower(), "case")

    def about_box(self):
        self.menu("ヘルプ(&H)", "バージョン情報(&V)")
        self.app.answer("OK", re.compile("バージョン情報"))

    COMMANDS = [(type_ascii, 10), (paste_japanese, 6), (copy_all_and_paste, 2), (undo, 5),
                (new_document, 2), (save, 3), (close_document, 2), (open_file, 2),
                (find_and_overwrite, 2), (replace_all, 2), (image_dialog, 2), (white, 2),
                (case_change, 1), (about_box, 1)]

    def step(self):
        if not self.model.docs:
            command = RandomRun.new_document if self.rng.random() < 0.6 else RandomRun.open_file
        else:
            functions, weights = zip(*self.COMMANDS)
            command = self.rng.choices(functions, weights)[0]
            if command is RandomRun.save and self.rng.random() < 0.2:
                command = lambda run: RandomRun.save(run, save_as=True)  # noqa: E731
        self.app.log(f"step {self.steps}: {getattr(command, '__name__', 'save_as')}")
        command(self)
        self.last_command = getattr(command, '__name__', 'save_as')
        self.steps += 1
        self.check(f"step {self.steps} ({getattr(command, '__name__', 'save_as')})")

    def run(self):
        self.model.add(Document("無題0"))
        self.tag_menu_x()
        self.check("start")
        while time.monotonic() < self.deadline:
            self.step()
        while self.model.docs:  # every text ends up on disk, compared byte for byte
            self.save()
            self.close_document()
            self.check("saving and closing at the end")
        print(f"random run: {self.steps} commands, {self.files} files", flush=True)
        assert not self.findings, "faults seen on the way:\n  " + "\n  ".join(sorted(self.findings))


def random_commands(ctx):
    seed = int(os.environ.get("SURIMARU_RANDOM_SEED") or random.randrange(1 << 32))
    minutes = float(os.environ.get("SURIMARU_RANDOM_MINUTES", "3"))
    print(f"random run: seed {seed}, {minutes} minutes (replay with --seed {seed})", flush=True)
    RandomRun(ctx, random.Random(seed), minutes * 60).run()


CASES = [("random_commands", random_commands, {"a11y": True})]


def main(argv):
    """--seed and --minutes for this suite, the rest for the runner."""
    import argparse
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--seed", type=int, default=random.randrange(1 << 32))
    parser.add_argument("--minutes", type=float, default=3.0)
    parser.add_argument("--app", default=None)
    own, rest = parser.parse_known_args(argv)
    if own.app:  # the program starts in a fresh HOME: a relative path would not reach it
        rest += ["--app", " ".join([os.path.abspath(own.app.split()[0]), *own.app.split()[1:]])]
    os.environ["SURIMARU_RANDOM_SEED"] = str(own.seed)
    os.environ["SURIMARU_RANDOM_MINUTES"] = str(own.minutes)
    import runner
    timeout = int(own.minutes * 60 + 300)
    return runner.main([os.path.abspath(__file__), "--case-timeout", str(timeout), *rest])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
