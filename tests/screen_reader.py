"""What a screen reader hears from the running program, through AT-SPI:
every formula caption and every result by the names the model gives them.
Run inside a private D-Bus session on an X display (tests/screen-reader).
    screen_reader.py PROGRAM SPOKEN_TOOL"""

import os
import subprocess
import sys
import time

import pyatspi

DEADLINE = 240  # seconds; a busy machine is slow, not wrong


def fail(text):
    print(f"screen-reader: FAILED: {text}", file=sys.stderr)
    sys.exit(1)


def waited(what, find, missing=lambda: ""):
    """Polls `find` until it gives something or the deadline passes."""
    end = time.monotonic() + DEADLINE
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() > end:
            fail(f"never came: {what} {missing()}")
        time.sleep(0.05)


def objects(root):
    """Every accessible object under root, root first."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            stack.extend(node[i] for i in range(node.childCount))
        except Exception:  # an object that went away meanwhile
            continue


def main():
    program, tool = sys.argv[1], sys.argv[2]
    captions, results = {}, {}
    for line in subprocess.run([tool], check=True, capture_output=True, text=True).stdout.splitlines():
        kind, window, control, said = line.split("\t")
        (captions if kind == "caption" else results)[(window, control)] = said
    if not captions or not results:
        fail(f"{tool} names nothing")

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.pop("QT_QPA_PLATFORM", None)
    app = subprocess.Popen([program], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def the_program():
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and a.get_process_id() == app.pid:
                    return a
            if app.poll() is not None:
                fail(f"the program ended with {app.returncode}")
            return None

        program_object = waited("the program on the accessibility bus", the_program)

        # The start window's buttons open the calculator windows: pressed
        # as a screen reader's user presses them.
        def start_buttons():
            for window in program_object:
                if window is None:
                    continue
                kids = [window[i] for i in range(window.childCount)]
                roles = [k.getRole() for k in kids if k is not None]
                if pyatspi.ROLE_PUSH_BUTTON in roles and pyatspi.ROLE_PANEL not in roles:
                    return [k for k in kids if k is not None and k.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            return None

        for button in waited("the start window's buttons", start_buttons):
            button.queryAction().doAction(0)

        unheard = []

        def heard():
            labels = [o for o in objects(program_object) if o.getRole() == pyatspi.ROLE_LABEL]
            names = {o.name for o in labels}
            descriptions = {o.description for o in labels}
            unheard[:] = [said for said in captions.values() if said not in names] + \
                [said for said in results.values() if said not in descriptions]
            return None if unheard else names

        names = waited("every caption's and result's spoken name", heard, lambda: f"(not heard: {unheard})")
        for (window, control), said in captions.items():
            print(f"screen-reader: {window}.{control} is heard as {said!r}")
        formulas = [n for n in names if any(c in n for c in "^+")]
        if formulas:
            fail(f"captions heard as written: {formulas}")
        print(f"screen-reader: {len(captions)} captions and {len(results)} results heard by their spoken names")
    finally:
        app.terminate()
        app.wait()


if __name__ == "__main__":
    main()
