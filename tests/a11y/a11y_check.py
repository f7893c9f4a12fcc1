#!/usr/bin/python3
"""Accessibility check of every screen of Tournel, through the AT-SPI bus.

Run by scripts/a11y inside a private D-Bus session, with the stand-in's demo data reachable at
the application's development addresses. For each language and each screen it starts the
application on that screen under a private Xvfb, waits until the screen has settled, then
  - walks the accessibility tree and lists every shown node that takes the focus or offers an
    action but has no name (screen, role, path);
  - presses Tab until the focus comes back where it started, and lists the focusable nodes
    that the walk met but Tab never reached, or the place where the focus got stuck;
and prints one line per screen with the number of nodes checked. Exits 1 when any screen
fails.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

SETTLE_TIMEOUT = 25.0
FOCUS_WAIT = 1.0

S = Atspi.StateType

# Roles of text, and of the containers whose items the arrow keys move through once the
# container (or one of its items) has the focus.
TEXT_ROLES = {"label", "static", "text", "heading", "paragraph"}
ARROW_CONTAINERS = {"list", "list box", "table", "tree", "tree table", "page tab list", "tool bar"}


def role_name(node):
    try:
        return node.get_role_name()
    except GLib.Error:
        return "?"


def states_of(node):
    try:
        return node.get_state_set()
    except GLib.Error:
        return None


class Node:
    """What the walk keeps of one accessible object."""

    __slots__ = ("acc", "key", "role", "name", "path", "ancestors", "focusable", "actionable", "enabled")

    def __init__(self, acc, path, ancestors, states, role, name, actions):
        self.acc = acc
        self.key = acc.path
        self.role = role
        self.name = name
        self.path = path
        self.ancestors = ancestors
        # Qt marks every text as focusable (for touch screen readers): a text is no control.
        self.focusable = states.contains(S.FOCUSABLE) and role not in TEXT_ROLES
        self.enabled = states.contains(S.ENABLED) or states.contains(S.SENSITIVE)
        self.actionable = bool(actions)

    @property
    def interactive(self):
        return self.focusable or self.actionable


def action_names(acc):
    try:
        if "Action" not in acc.get_interfaces():
            return []
        return [Atspi.Action.get_action_name(acc, i) for i in range(Atspi.Action.get_n_actions(acc))]
    except GLib.Error:
        return []


def walk(root):
    """The shown nodes under root, depth first in tree order."""
    nodes = []

    def visit(acc, path, ancestors):
        states = states_of(acc)
        if states is None or not states.contains(S.SHOWING):
            return
        role = role_name(acc)
        try:
            name = (acc.get_name() or "").strip()
        except GLib.Error:
            name = ""
        here = f"{path}/{role.replace(' ', '-')}" + (f"[{name}]" if name else "")
        if os.environ.get("A11Y_DEBUG"):
            print("   ", here, [s.value_nick for s in states.get_states()], action_names(acc))
        node = Node(acc, here, ancestors, states, role, name, [a for a in action_names(acc) if a != "SetFocus"])
        nodes.append(node)
        try:
            count = acc.get_child_count()
        except GLib.Error:
            return
        for i in range(count):
            try:
                child = acc.get_child_at_index(i)
            except GLib.Error:
                continue
            if child is not None:
                visit(child, here if name else f"{path}/{role.replace(' ', '-')}#{i}", ancestors + [node])

    visit(root, "", [])
    return nodes


def pump(seconds):
    end = time.monotonic() + seconds
    ctx = GLib.MainContext.default()
    while time.monotonic() < end:
        if not ctx.iteration(False):
            time.sleep(0.005)


class FocusWatch:
    """Follows the focus through the bus's focus events."""

    def __init__(self):
        self.events = []
        self._listener = Atspi.EventListener.new(self._on_event)
        self._listener.register("object:state-changed:focused")

    def _on_event(self, event):
        if event.detail1 == 1 and event.source is not None:
            self.events.append(event.source)

    def close(self):
        self._listener.deregister("object:state-changed:focused")

    def next_focus(self, previous_key, timeout):
        """Waits for a focus event on another node than previous_key; returns it or None."""
        end = time.monotonic() + timeout
        ctx = GLib.MainContext.default()
        found = None
        while time.monotonic() < end:
            while ctx.iteration(False):
                pass
            while self.events:
                acc = self.events.pop(0)
                if acc.path != previous_key:
                    found = acc
            if found is not None:
                # The last of a burst of events is where the focus rests.
                pump(0.03)
                while self.events:
                    acc = self.events.pop(0)
                    if acc.path != previous_key:
                        found = acc
                return found
            time.sleep(0.005)
        return None


def press(keys):
    subprocess.run(["xdotool", "key", keys], check=True)


def focus_window(pid):
    """Gives the display's focus to the program's window (no window manager hands it out)."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, timeout=10)
    for wid in found.stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], capture_output=True, timeout=10)


def find_application(pid, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        pump(0.1)
    return None


def window_of(app):
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        states = states_of(child)
        if child is not None and states is not None and states.contains(S.SHOWING):
            return child
    return None


def signature(nodes):
    return tuple((n.path, n.focusable, n.enabled) for n in nodes)


def is_busy(nodes):
    return any(n.role in ("progress bar",) for n in nodes)


class Screen:
    def __init__(self, index, name, route):
        self.index = index
        self.name = name
        self.route = route

    def arguments(self):
        if self.route == "/pairing":
            return ["--route", "/pairing"]
        return ["--route", "/dashboard", "--index", str(self.index)]


def list_screens(app_exe, env):
    out = subprocess.run([app_exe, "--list-screens"], env=env, check=True, capture_output=True, text=True)
    screens = []
    for line in out.stdout.splitlines():
        index, name, route = line.split()
        screens.append(Screen(int(index), name, route))
    return screens


def settle(window):
    """Walks until two walks in a row agree and nothing shows progress; returns the last walk."""
    end = time.monotonic() + SETTLE_TIMEOUT
    last = None
    nodes = walk(window)
    while time.monotonic() < end:
        pump(0.4)
        again = walk(window)
        if last is not None and signature(again) == signature(nodes) == last and not is_busy(again):
            return again
        last = signature(nodes)
        nodes = again
    return nodes


def check_names(nodes):
    problems = []
    for n in nodes:
        if n.interactive and not n.name:
            problems.append(f"unnamed {n.role} at {n.path}")
    return problems


def describe(acc):
    try:
        name = (acc.get_name() or "").strip()
    except GLib.Error:
        name = ""
    return f"{role_name(acc)} \"{name}\""


def reached(node, focused_keys, nodes_by_key):
    """Tab reached the node: it had the focus, or something inside it did, or it sits in a list or
    table that had the focus (its items are reached with the arrow keys)."""
    if node.key in focused_keys:
        return True
    for key in focused_keys:
        other = nodes_by_key.get(key)
        if other is not None and any(a.key == node.key for a in other.ancestors):
            return True
    containers = [a for a in node.ancestors if a.role in ARROW_CONTAINERS]
    if containers:
        inner = containers[-1]
        for key in focused_keys:
            other = nodes_by_key.get(key)
            if key == inner.key or (other is not None and any(a.key == inner.key for a in other.ancestors)):
                return True
    return False


def check_tab(nodes, watch):
    """Tab from where the focus is until it comes back to the first stop. Returns (stops, problems)."""
    # Scroll bars follow the content they scroll, which the keys move themselves. A page (a page
    # tab that offers no action) is a focus scope around the controls, not a control: a screen
    # without controls (pairing while it waits) has nothing for Tab to reach.
    wanted = [n for n in nodes if n.interactive and n.enabled and n.role != "scroll bar"
              and not (n.role == "page tab" and not n.actionable)]
    if not wanted:
        return 0, []
    nodes_by_key = {n.key: n for n in nodes}
    visited = []
    seen = set()
    problems = []
    limit = 2 * len(wanted) + 20
    previous = None
    watch.events.clear()
    for _ in range(limit):
        press("Tab")
        acc = watch.next_focus(previous, FOCUS_WAIT)
        if acc is None:
            where = describe(visited[-1]) if visited else "the start"
            problems.append(f"focus stuck after {where}: Tab moves it nowhere the tree shows")
            break
        key = acc.path
        if visited and key == visited[0].path:
            break
        if key in seen:
            problems.append(f"focus cycles without coming back to the first stop (again at {describe(acc)})")
            break
        seen.add(key)
        visited.append(acc)
        if os.environ.get("A11Y_DEBUG"):
            print("    Tab ->", describe(acc), key)
        previous = key
    else:
        problems.append(f"focus never came back to the first stop after {limit} presses")
    for n in wanted:
        if not reached(n, seen, nodes_by_key) and takes_focus(n, watch):
            problems.append(f"Tab never reaches {n.role} \"{n.name}\" at {n.path}")
    return len(visited), problems


def takes_focus(node, watch):
    """Whether the node takes the focus when the bus asks for it. Qt 6.4 reports a disabled
    control as enabled, and a control that refuses the focus as focusable: only one that takes
    it and that Tab skips is a gap."""
    watch.events.clear()
    try:
        if not Atspi.Component.grab_focus(node.acc):
            return False
    except GLib.Error:
        return False
    acc = watch.next_focus(None, FOCUS_WAIT / 2)
    return acc is not None and acc.path == node.key


def start_xvfb():
    read, write = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1440x900x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read)
    return proc, ":" + number.decode().strip()


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def prepare_profile(root, key, employee):
    os.makedirs(os.path.join(root, "config"), exist_ok=True)
    os.makedirs(os.path.join(root, "data"), exist_ok=True)
    with open(os.path.join(root, "config", "preferences.ini"), "w") as f:
        f.write(f"[General]\nemployee_name={employee}\ntournel_data_schema_version=2\n")
    with open(os.path.join(root, "data", "secrets.ini"), "w") as f:
        f.write(f"[General]\napi_key={key}\n")


def run_screen(app_exe, env, screen, watch, log):
    proc = subprocess.Popen([app_exe] + screen.arguments(), env=env, stdout=log, stderr=log)
    try:
        app = find_application(proc.pid, 20)
        if app is None:
            return None, [f"the application did not appear on the accessibility bus (exit {proc.poll()})"]
        window = None
        end = time.monotonic() + 10
        while window is None and time.monotonic() < end:
            window = window_of(app)
            if window is None:
                pump(0.1)
        if window is None:
            return None, ["no window on the accessibility bus"]
        nodes = settle(window)
        focus_window(proc.pid)
        pump(0.2)
        problems = check_names(nodes)
        stops, tab_problems = check_tab(nodes, watch)
        return (len(nodes), stops), problems + tab_problems
    finally:
        stop(proc)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True, help="the tournel program")
    parser.add_argument("--api-key", required=True, help="an API key the stand-in accepts")
    parser.add_argument("--lang", action="append", choices=["en", "fr"], help="language (both by default)")
    parser.add_argument("--screen", action="append", help="only these screens (names as listed)")
    parser.add_argument("--log", help="file for the application's console output")
    args = parser.parse_args()

    languages = args.lang or ["en", "fr"]
    base_env = dict(os.environ)
    base_env.update({
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "QT_QPA_PLATFORM": "xcb",
        "QT_QUICK_BACKEND": "software",
        "QT_QUICK_CONTROLS_MATERIAL_THEME": "Light",
        "TOURNEL_SECRET_BACKEND": "file",
        "NO_AT_BRIDGE": "0",
    })
    screens = list_screens(args.app, dict(base_env, QT_QPA_PLATFORM="offscreen"))
    screens.append(Screen(-1, "Pairing", "/pairing"))
    if args.screen:
        screens = [s for s in screens if s.name in args.screen]

    xvfb, display = start_xvfb()
    base_env["DISPLAY"] = display
    os.environ["DISPLAY"] = display
    Atspi.init()
    watch = FocusWatch()
    log = open(args.log, "a") if args.log else subprocess.DEVNULL
    failed = 0
    started = time.monotonic()
    try:
        for lang in languages:
            with tempfile.TemporaryDirectory(prefix="tournel-a11y-") as profile:
                prepare_profile(profile, args.api_key, "Camille Payet")
                env = dict(base_env, TOURNEL_PROFILE_DIR=profile, LANGUAGE=lang,
                           LANG="fr_FR.UTF-8" if lang == "fr" else "en_US.UTF-8", LC_ALL="")
                for screen in screens:
                    t0 = time.monotonic()
                    counts, problems = run_screen(args.app, env, screen, watch, log)
                    checked, stops = counts if counts else (0, 0)
                    verdict = "ok" if not problems else f"FAILED ({len(problems)})"
                    print(f"{lang} {screen.name:<18} {checked:4d} nodes checked, {stops:3d} Tab stops"
                          f"  {time.monotonic() - t0:5.1f}s  {verdict}", flush=True)
                    for p in problems:
                        print(f"    {lang} {screen.name}: {p}", flush=True)
                    failed += bool(problems)
    finally:
        watch.close()
        stop(xvfb)
    print(f"a11y: {len(screens) * len(languages) - failed} passed, {failed} failed "
          f"({time.monotonic() - started:.0f}s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
