#!/usr/bin/python3
"""Every control of each program's window has a name a screen reader can say.

Starts an X server of its own, runs each program under a private session bus with Qt's
AT-SPI bridge on, reads the window's accessibility tree with pyatspi and checks that every
control is named, by a name that says what it is (not a bare number such as "0") and that
no other control of the window has. The pictures, which Qt leaves unnamed, are looked for by
the names their windows give them. Prints each window's tree.

  accessible_names.py PROGRAM-DIR      (runs itself again inside dbus-run-session)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# program, window title, names that must be in the window, arguments
WINDOWS = [
    ("contourist", "contourist", ["Height map picture"], []),
    ("glowsmith", "Brassvolt: Light Map Generator",
     ["Light map preview", "Light", "Source X", "Source Y", "Source Z", "Range",
      "Start colour", "End colour"], []),
    ("tilewright", "Brassvolt Texture Map Editor",
     ["Texture map", "Texture set 1", "Texture set 2"], []),
    ("meshpress", "ASE File Compiler...", ["Conversion log"], []),
    ("archiver", "Brassvolt:  File Archiver",
     ["Browse for the light map", "Browse for the archive destination"], []),
    ("brassvolt", "Display Device Setup",
     ["Please Select a Display Adapter to use:", "Please Choose a display mode:"], []),
]

CONTROL_ROLES = {
    "push button", "combo box", "text", "check box", "scroll bar", "progress bar",
    "spin button", "slider", "radio button", "toggle button", "table", "tree", "list",
}
BARE_NUMBER = re.compile(r"^[\d\s.,+-]*$")


def spoken_name(node):
    """The name a screen reader says: the label the control is labelled by, if any (Qt on
    Linux names a drop-down list by its value and leaves its name to its label), else its
    own."""
    import pyatspi
    try:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                label = relation.getTarget(0)
                if label is not None and label.name:
                    return label.name
    except Exception:
        pass
    return node.name or ""


def walk(node, depth, lines, controls, names, inside_combo=False):
    try:
        role = node.getRoleName()
        name = spoken_name(node) if role == "combo box" else node.name or ""
    except Exception:  # a node that went away while being read
        return
    lines.append("  " * depth + f"{role}: {name!r}")
    names.add(name)
    # A drop-down list's own list and text field are part of the combo box.
    if role in CONTROL_ROLES and not inside_combo:
        controls.append((role, name))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines, controls, names,
                 inside_combo or role in ("combo box", "menu bar", "menu"))


def find_window(program, title, seconds):
    import pyatspi
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != program:
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and window.name == title and window.childCount > 0:
                    time.sleep(0.5)  # let the window finish building its children
                    return window
        time.sleep(0.3)
    return None


def check(program_dir):
    failures = []
    scratch = tempfile.mkdtemp(prefix="accessible-names-")
    env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_CONFIG_HOME=scratch, HOME=scratch)
    env.pop("QT_QPA_PLATFORM", None)
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        for program, title, wanted, arguments in WINDOWS:
            run = subprocess.Popen([os.path.join(program_dir, program)] + arguments, env=env,
                                   cwd=scratch, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
            try:
                window = find_window(program, title, 60)
                if window is None:
                    failures.append(f"{program}: no window \"{title}\" in the AT-SPI tree")
                    continue
                lines, controls, names = [], [], set()
                walk(window, 0, lines, controls, names)
                print(f"== {program}\n" + "\n".join(lines))
                seen = {}
                for role, name in controls:
                    if BARE_NUMBER.match(name):
                        failures.append(f"{program}: a {role} is read as {name!r}")
                    elif name in seen:
                        failures.append(f"{program}: two controls are both read as {name!r}")
                    seen[name] = role
                for name in wanted:
                    if name not in names:
                        failures.append(f"{program}: nothing is read as {name!r}")
            finally:
                # Ended as a user ends it, so it leaves the accessibility bus at once; a killed
                # program stays listed there until the bus notices, and every look at it waits.
                run.terminate()
                try:
                    run.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    run.kill()
                    run.wait()
    finally:
        bus.kill()
        bus.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


def main():
    program_dir = os.path.abspath(sys.argv[1])
    if os.environ.get("ACCESSIBLE_NAMES_INNER") == "1":
        return check(program_dir)
    for tool in ("Xvfb", "dbus-run-session", "/usr/libexec/at-spi-bus-launcher"):
        if shutil.which(tool) is None and not os.path.exists(tool):
            print(f"skipped: {tool} is not installed")
            return 77
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("skipped: python3-pyatspi is not installed")
        return 77
    # An X server of its own, on the first display number it finds free.
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    display = os.read(read, 32).decode().strip()
    os.close(read)
    try:
        env = dict(os.environ, DISPLAY=":" + display, ACCESSIBLE_NAMES_INNER="1")
        return subprocess.call(["dbus-run-session", "--", sys.executable, __file__, program_dir],
                               env=env)
    finally:
        xvfb.kill()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
