#!/usr/bin/python3
"""Reads the window as a screen reader does, through the AT-SPI bus under Xvfb.

Starts its own X server, D-Bus session bus and accessibility bus, then the program on a
fresh data folder, and checks the page tabs, the home clocks' texts, the converter's Tab
order, that a key's new value and the memory mark are told to a listener, and that positions
match the window at --scale 2. Exit 0 when all hold, 77 (skipped)
when this machine cannot run an X server or the accessibility bus, 1 on a failure.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIP)


def wait_for(what, probe, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def start_xvfb(env):
    if not shutil.which("Xvfb"):
        skip("no Xvfb (package xvfb)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        skip("Xvfb could not start")
    return server, ":" + number


def start_session_bus(env):
    if not shutil.which("dbus-daemon"):
        skip("no dbus-daemon (package dbus-daemon)")
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    address = bus.stdout.readline().strip()
    if not address:
        bus.kill()
        skip("dbus-daemon could not start a session bus")
    return bus, address


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_read.py PROGRAM", file=sys.stderr)
        return 2
    program = sys.argv[1]
    if not os.path.exists(LAUNCHER):
        skip("no " + LAUNCHER + " (package at-spi2-core)")
    work = tempfile.mkdtemp(prefix="roamwise-atspi-")
    children = []
    try:
        env = dict(os.environ)
        runtime = os.path.join(work, "run")
        os.makedirs(runtime, mode=0o700)
        env["XDG_RUNTIME_DIR"] = runtime
        env.pop("AT_SPI_BUS_ADDRESS", None)
        server, display = start_xvfb(env)
        children.append(server)
        env["DISPLAY"] = display
        bus, address = start_session_bus(env)
        children.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        children.append(launcher)
        # pyatspi finds the buses through these, when it is first imported.
        os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                "XDG_RUNTIME_DIR")})
        try:
            import pyatspi
        except ImportError:
            skip("no pyatspi (package python3-pyatspi)")
        return read_program(pyatspi, program, env, work, children)
    finally:
        for child in reversed(children):
            child.terminate()
        for child in reversed(children):
            try:
                child.wait(timeout=5)
            except subprocess.TimeoutExpired:
                child.kill()
        shutil.rmtree(work, ignore_errors=True)


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def start_program(pyatspi, program, env, work, scale, children):
    home = os.path.join(work, "home%d" % scale)
    os.makedirs(home)
    app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="1")
    app_env.pop("QT_SCALE_FACTOR", None)
    child = subprocess.Popen([program, "--home", home, "--scale", str(scale)], env=app_env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    children.append(child)

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower().startswith("roamwise") and app.childCount:
                return app
        return None

    app = wait_for("the window on the accessibility bus", find)
    # The pages fill in as they are shown: the five tabs and the clocks, if the window has them.
    try:
        wait_for("the page tabs and clocks", lambda: len(page_tabs(pyatspi, app)) == 5 and any(
            n.getRole() == pyatspi.ROLE_PUSH_BUTTON and re.search(r", \d\d:\d\d", n.name)
            for n in walk(app)), 5)
    except AssertionError:
        pass
    return child, app


def focused_object(pyatspi, app):
    return wait_for("a focused object", lambda: next(
        (n for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED)), None))


def tab_order(pyatspi, app, count):
    """Where Tab goes from the Tools button on, as the focus events would tell."""
    # A click on the page bar's free strip makes the window active, which no window manager
    # does here.
    bar = next((n for n in walk(app) if n.name == "Page bar"), None)
    if bar is None:
        return []
    x, y, width, height = bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + width // 2, y + height - 3, "b1c")
    order = []
    for _ in range(60):
        focused = focused_object(pyatspi, app)
        if order or focused.name == "Tools":
            order.append(focused.name)
        if len(order) == count:
            break
        pyatspi.Registry.generateKeyboardEvent(0xff09, None, pyatspi.KEY_SYM)
        wait_for("the focus to move",
                 lambda: not focused.getState().contains(pyatspi.STATE_FOCUSED), 5)
    return order


def page_tabs(pyatspi, app):
    return [n for n in walk(app) if n.getRole() == pyatspi.ROLE_PAGE_TAB]


def stop_program(pyatspi, child):
    child.terminate()
    child.wait(timeout=10)
    wait_for("the window to leave the bus", lambda: not any(
        app is not None and app.name.lower().startswith("roamwise")
        for app in pyatspi.Registry.getDesktop(0)))


def read_program(pyatspi, program, env, work, children):
    failures = []
    first, app = start_program(pyatspi, program, env, work, 1, children)

    tabs = page_tabs(pyatspi, app)
    names = [t.name for t in tabs]
    print("page tabs: " + " | ".join(names))
    if names != ["Home clocks", "World city", "Converter", "Planner", "Expenses"]:
        failures.append("page tabs read %r" % names)
    selected = [t.name for t in tabs if t.getState().contains(pyatspi.STATE_SELECTED)]
    if selected != ["Home clocks"]:
        failures.append("selected tab %r" % selected)

    clocks = [n.name for n in walk(app)
              if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and re.search(r", \d\d:\d\d", n.name)]
    print("clocks: " + " | ".join(clocks))
    if len(clocks) != 5 or not clocks[0].startswith("Taipei, "):
        failures.append("home clocks read %r" % clocks)

    if len(tabs) == 5:
        # To the converter by its tab's own action, then Tab through the window.
        tabs[2].queryAction().doAction(0)
        wait_for("the converter page",
                 lambda: tabs[2].getState().contains(pyatspi.STATE_SELECTED))
        order = tab_order(pyatspi, app, 12)
        print("tab order: " + " | ".join(order))
        expected = ["Tools", "Unit category", "Swap", "Home clocks", "World city", "Converter",
                    "Planner", "Expenses", "Convert to", "Convert from", "memory clear",
                    "memory recall"]
        if order != expected:
            failures.append("Tab order on the converter %r" % order)
        failures += hear_keys(pyatspi, app)

    stop_program(pyatspi, first)
    failures += read_scaled(pyatspi, program, env, work, children)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


def hear_keys(pyatspi, app):
    """Keys pressed through their actions: the listener hears the new value and the memory mark."""
    from gi.repository import GLib
    heard = []

    def listen(event):
        heard.append((event.type, event.detail1, event.source.name if event.source else ""))

    kinds = ("object:property-change:accessible-name", "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(listen, *kinds)
    try:
        keys = {n.name: n for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        for key in ("four", "memory add"):
            if key not in keys:
                return ["no key named %r on the converter" % key]
            keys[key].queryAction().doAction(0)

        def hears(kind, start, detail=None):
            context = GLib.MainContext.default()
            while context.iteration(False):
                pass
            return any(t == kind and n.startswith(start) and detail in (None, d)
                       for t, d, n in heard)

        failures = []
        for kind, start, detail in (("object:property-change:accessible-name", "4 ", None),
                                    ("object:state-changed:showing", "M, memory holds 4", 1)):
            try:
                wait_for(kind, lambda: hears(kind, start, detail), 5)
            except AssertionError:
                failures.append("no %s of %r heard (heard %r)" % (kind, start, heard))
        print("heard: " + " | ".join("%s %s" % (t, n) for t, _, n in heard))
        return failures
    finally:
        pyatspi.Registry.deregisterEventListener(listen, *kinds)


def read_scaled(pyatspi, program, env, work, children):
    """At --scale 2 a page tab is 96 x 76 screen pixels, one beside the other."""
    scaled, app = start_program(pyatspi, program, env, work, 2, children)
    tabs = page_tabs(pyatspi, app)
    boxes = [t.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for t in tabs]
    print("tabs at --scale 2: " + " ".join("%d,%d %dx%d" % tuple(b) for b in boxes))
    stop_program(pyatspi, scaled)
    if len(boxes) != 5:
        return ["%d page tabs at --scale 2" % len(boxes)]
    if any((b[2], b[3]) != (96, 76) for b in boxes) or boxes[1][0] - boxes[0][0] != 96:
        return ["page tabs at --scale 2 are at %r" % (boxes,)]
    return []


if __name__ == "__main__":
    sys.exit(main())
