"""A small XDND drag source (version 5), as a file manager is one: it drops
text/uri-list on another program's top-level window without the mouse.

It uses its own X connection and a small unmapped window of its own, owns
XdndSelection, and answers the target's selection requests at any time (Qt
reads the dragged data already while the pointer moves, not only at the drop).
"""
import select
import time

from Xlib import X, Xatom
from Xlib import display as xdisplay
from Xlib import error as xerror
from Xlib.protocol import event as xevent

XDND_VERSION = 5


class XdndError(AssertionError):
    pass


class XdndSource:
    def __init__(self, display_name, log=None):
        self.dpy = xdisplay.Display(display_name)
        self.root = self.dpy.screen().root
        self.win = self.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent,
                                           event_mask=X.PropertyChangeMask)
        self.log = log or (lambda msg: None)
        self.data = {}
        self.requests = []  # (target name, property) of every selection request answered

    def atom(self, name):
        return self.dpy.intern_atom(name)

    def close(self):
        try:
            self.win.destroy()
            self.dpy.close()
        except Exception:
            pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- helpers ------------------------------------------------------------
    def server_time(self):
        """A real server timestamp: the time of a property change on our window."""
        self.win.change_property(self.atom("XDND_SOURCE_TIME"), Xatom.STRING, 8, b"t")
        self.dpy.flush()
        ev = self._wait(lambda e: e.type == X.PropertyNotify and e.window.id == self.win.id,
                        5.0, "PropertyNotify on the source window")
        return ev.time

    def _send(self, target, name, data):
        ev = xevent.ClientMessage(window=target, client_type=self.atom(name),
                                  data=(32, data))
        target.send_event(ev, event_mask=0)
        self.dpy.flush()
        self.log(f"xdnd: sent {name} {data}")

    def _answer(self, e):
        target = self.dpy.get_atom_name(e.target)
        prop = e.property or e.target
        if target == "TARGETS":
            value = [self.atom("TARGETS")] + [self.atom(t) for t in self.data]
            e.requestor.change_property(prop, Xatom.ATOM, 32, value)
        elif target in self.data:
            e.requestor.change_property(prop, e.target, 8, self.data[target])
        else:
            prop = X.NONE
        self.requests.append((target, prop))
        self.log(f"xdnd: selection request for {target!r} answered with property {prop}")
        notify = xevent.SelectionNotify(time=e.time, requestor=e.requestor,
                                        selection=e.selection, target=e.target,
                                        property=prop)
        e.requestor.send_event(notify, event_mask=0)
        self.dpy.flush()

    def _wait(self, pred, timeout, what):
        """Handle events (answering selection requests) until pred(event) holds."""
        deadline = time.monotonic() + timeout
        while True:
            while self.dpy.pending_events():
                e = self.dpy.next_event()
                if e.type == X.SelectionRequest:
                    self._answer(e)
                    continue
                if pred(e):
                    return e
            left = deadline - time.monotonic()
            if left <= 0:
                raise XdndError(f"XDND: no {what} within {timeout}s")
            select.select([self.dpy.fileno()], [], [], min(left, 0.05))

    def _client(self, name):
        a = self.atom(name)
        return lambda e: e.type == X.ClientMessage and e.client_type == a

    # -- the drag -----------------------------------------------------------
    def aware_version(self, window_id):
        w = self.dpy.create_resource_object("window", window_id)
        try:
            p = w.get_full_property(self.atom("XdndAware"), Xatom.ATOM)
        except xerror.XError:
            return None
        return p.value[0] if p is not None and len(p.value) else None

    def drop(self, window_id, x, y, data, timeout=10.0):
        """Drag `data` ({mime type: bytes}) onto top-level window_id at root
        coordinates (x, y) and drop it. Returns (status, finished) messages' data."""
        version = self.aware_version(window_id)
        if version is None:
            raise XdndError(f"window 0x{window_id:x} has no XdndAware property")
        if version < XDND_VERSION:
            raise XdndError(f"window 0x{window_id:x} speaks XDND version {version} only")
        self.data = dict(data)
        types = [self.atom(t) for t in self.data]
        target = self.dpy.create_resource_object("window", window_id)
        src = self.win.id
        t = self.server_time()
        self.win.set_selection_owner(self.atom("XdndSelection"), t)
        self.dpy.flush()
        if self.dpy.get_selection_owner(self.atom("XdndSelection")).id != src:
            raise XdndError("could not own XdndSelection")
        if len(types) > 3:
            self.win.change_property(self.atom("XdndTypeList"), Xatom.ATOM, 32, types)
        more = 1 if len(types) > 3 else 0
        padded = (types + [0, 0, 0])[:3]
        self._send(target, "XdndEnter", [src, (XDND_VERSION << 24) | more] + padded)
        copy = self.atom("XdndActionCopy")
        self._send(target, "XdndPosition", [src, 0, (x << 16) | (y & 0xFFFF), t, copy])
        status = self._wait(self._client("XdndStatus"), timeout, "XdndStatus")
        sd = list(status.data[1])
        self.log(f"xdnd: XdndStatus {sd}")
        if sd[0] != window_id or not (sd[1] & 1):
            self._send(target, "XdndLeave", [src, 0, 0, 0, 0])
            raise XdndError(f"target did not accept the drag: XdndStatus {sd}")
        self._send(target, "XdndDrop", [src, 0, t, 0, 0])
        fin = self._wait(self._client("XdndFinished"), timeout, "XdndFinished")
        fd = list(fin.data[1])
        self.log(f"xdnd: XdndFinished {fd}")
        return sd, fd  # destroying the source window gives XdndSelection up


def uri_list(*paths):
    from urllib.parse import quote
    return "".join("file://" + quote(p) + "\r\n" for p in paths).encode()
