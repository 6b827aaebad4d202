"""The expected state of the program during random_suite.py (not a suite):
the open documents, the text each must hold, the texts undo may go back to,
and the files saved so far."""


def file_bytes(text):
    """What a new document's text must become on disk: UTF-8, CRLF line
    breaks and one final line break."""
    return (text + "\n").replace("\n", "\r\n").encode("utf-8")


class Document:
    def __init__(self, title, text="", path=None):
        self.title, self.text, self.path = title, text, path
        self.saved_text = text if path else ""
        # Every earlier text, oldest first, with how it was left: undo may
        # return to any of them, or, inside one typed run, to part of it
        # (the editor merges typed characters into one undo step, but a line
        # break starts a new one).
        self.history = []

    def edit(self, new_text, kind):
        if new_text != self.text:
            self.history.append((self.text, kind, new_text))
            self.text = new_text

    def undo_to(self, actual):
        """Accepts the text undo showed if it is an earlier text; forgets
        what came after it."""
        if actual == self.text:
            return True
        for i in range(len(self.history) - 1, -1, -1):
            before, kind, after = self.history[i]
            if actual == before:
                del self.history[i:]
                self.text = actual
                return True
            if kind == "type" and after.startswith(actual) and actual.startswith(before):
                # Qt took back part of the typing (it splits typing into
                # steps of its own): the rest stays to be undone.
                del self.history[i + 1:]
                self.history[i] = (before, kind, actual)
                self.text = actual
                return True
        return False


class Model:
    def __init__(self):
        self.docs = []          # open documents
        self.active = None
        self.files = {}         # path -> text last saved there

    def add(self, doc):
        self.docs.append(doc)
        self.active = doc
        if doc.path:
            self.files[doc.path] = doc.text

    def activate(self, title):
        matches = [d for d in self.docs if d.title == title]
        assert matches, f"the program shows {title!r}, which the run does not know"
        self.active = matches[0]

    def saved(self, doc, path):
        """The document was written to path (its title becomes the path)."""
        doc.title, doc.path, doc.saved_text = path, path, doc.text
        self.files[path] = doc.text

    def remove(self, doc):
        if doc.path:
            self.files[doc.path] = doc.saved_text
        self.docs.remove(doc)
        self.active = self.docs[0] if self.docs else None

    def closed_files(self):
        open_paths = {d.path for d in self.docs}
        return [(p, t) for p, t in self.files.items() if p not in open_paths]
