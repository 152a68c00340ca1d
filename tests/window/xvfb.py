"""An X display of its own for a test: Xvfb, keys through xdotool, window
pictures through ImageMagick's import, and the window manager's close
request sent by hand (Xvfb runs none)."""

import ctypes
import ctypes.util
import os
import shutil
import subprocess
import time

TOOLS = ("Xvfb", "xdotool", "import")


def missing_tools():
    return [t for t in TOOLS if not shutil.which(t)]


def open_x(display_name):
    """libX11, typed for the calls made here, and a connection to the display."""
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(display_name.encode())
    if not dpy:
        raise RuntimeError("cannot open " + display_name)
    return x, dpy


class Display:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        # The server names its display a moment before it takes connections
        # on a loaded machine: a program started then would find no display.
        end = time.monotonic() + 60
        while True:
            try:
                x, dpy = open_x(self.name)
                x.XCloseDisplay(dpy)
                break
            except RuntimeError:
                if time.monotonic() > end or self.server.poll() is not None:
                    self.close()
                    raise
                time.sleep(0.1)
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("SDL_VIDEODRIVER", None)

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(60)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def xdotool(self, *args):
        out = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return out.stdout.strip() if out.returncode == 0 else None

    def find_window(self, title, timeout, ended=lambda: None):
        """The window of that title, or None after timeout or once ended()
        (a program's poll) says its program is gone."""
        end = time.monotonic() + timeout
        while time.monotonic() < end and ended() is None:
            found = self.xdotool("search", "--name", f"^{title}$")
            if found:
                return int(found.split()[0])
            time.sleep(0.1)
        return None

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", str(window)) or ""
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))

    def minimum_size(self, window):
        """The least size the window asks a window manager for, or None."""
        x, dpy = open_x(self.name)

        class SizeHints(ctypes.Structure):
            _fields_ = [("flags", ctypes.c_long)] + [(n, ctypes.c_int) for n in (
                "x", "y", "width", "height", "min_width", "min_height", "max_width",
                "max_height", "width_inc", "height_inc", "min_aspect_x", "min_aspect_y",
                "max_aspect_x", "max_aspect_y", "base_width", "base_height", "win_gravity")]

        x.XGetWMNormalHints.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                        ctypes.POINTER(SizeHints), ctypes.POINTER(ctypes.c_long)]
        hints, supplied = SizeHints(), ctypes.c_long()
        found = x.XGetWMNormalHints(dpy, window, ctypes.byref(hints), ctypes.byref(supplied))
        x.XCloseDisplay(dpy)
        p_min_size = 1 << 4
        if not found or not hints.flags & p_min_size:
            return None
        return hints.min_width, hints.min_height

    def resize(self, window, width, height):
        """As a window manager would, or a player without one: at the top left."""
        self.xdotool("windowmove", str(window), "0", "0")
        self.xdotool("windowsize", str(window), str(width), str(height))

    def type(self, window, text):
        self.xdotool("windowfocus", "--sync", str(window))
        for ch in text:
            if ch == "\r":
                self.xdotool("key", "Return")
            else:
                self.xdotool("type", ch)
            time.sleep(0.05)

    def picture(self, window):
        """(width, height, rgb bytes) of the window as shown."""
        width, height = self.geometry(window)
        out = subprocess.run(["import", "-window", str(window), "-depth", "8", "rgb:-"],
                             env=self.env, capture_output=True)
        if out.returncode != 0 or len(out.stdout) != width * height * 3:
            return None
        return width, height, out.stdout

    def title(self, window):
        """The window's title as a window manager of today reads it
        (_NET_WM_NAME, in UTF-8), or None when it has none."""
        x, dpy = open_x(self.name)
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        kind, size = ctypes.c_ulong(), ctypes.c_int()
        count, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        try:
            found = x.XGetWindowProperty(
                dpy, window, x.XInternAtom(dpy, b"_NET_WM_NAME", 0), 0, 1024, 0,
                x.XInternAtom(dpy, b"UTF8_STRING", 0), ctypes.byref(kind), ctypes.byref(size),
                ctypes.byref(count), ctypes.byref(left), ctypes.byref(data))
            if found != 0 or not data.value:
                return None
            text = ctypes.string_at(data.value, count.value).decode("utf-8", errors="replace")
            x.XFree(data)
            return text
        finally:
            x.XCloseDisplay(dpy)

    def picture_file(self, window, path):
        """Saves the window as shown to a PNG file at path (nothing for no path)."""
        if path:
            subprocess.run(["import", "-window", str(window), path], env=self.env,
                           capture_output=True)

    def ask_to_close(self, window):
        """What a window manager sends when the player closes the window."""
        x, dpy = open_x(self.name)
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                 ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        x.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
        x.XFlush(dpy)
        x.XCloseDisplay(dpy)


class Keyboard:
    """Keys pressed through the XTEST extension, each sent at once (no
    program started per key), for timing what a key sets off."""

    def __init__(self, display_name):
        self.x, self.dpy = open_x(display_name)
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]

    def press(self, keysym_name):
        code = self.x.XKeysymToKeycode(self.dpy, self.x.XStringToKeysym(keysym_name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x.XFlush(self.dpy)

    def close(self):
        self.x.XCloseDisplay(self.dpy)
