"""Runs one end-to-end test: a program of the build, started from a copy of
the program folder on a private desktop, driven over the accessibility bus.

A test script calls run() with the program's name and a function of
(screen, step, program); --program names another build of the program.
The exit status is 0 when every step passed, 1 when one failed (its
message names the step and the control it could not find), and 77 (a
skip for CTest) when the tools the test needs are not installed.
"""

import argparse
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import traceback

from .desktop import Desktop, SetupFailed
from .steps import StepFailed, Steps

SKIPPED = 77
_TOOLS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus",
    "dbus-send": "dbus",
    "xdotool": "xdotool",
}
_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def missing_tools():
    """What the test needs and does not find, with the Debian package."""
    missing = [f"{tool} ({package})" for tool, package in _TOOLS.items() if not shutil.which(tool)]
    if not os.access(_LAUNCHER, os.X_OK):
        missing.append(f"{_LAUNCHER} (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("the pyatspi module (python3-pyatspi, gir1.2-atspi-2.0)")
    return missing


def copy_program_folder(bin_dir, into):
    """A private program folder: the programs and libraries linked, the data
    copied, so that what a test changes stays its own."""
    folder = os.path.join(into, "bin")
    for root, dirs, files in os.walk(bin_dir):
        relative = os.path.relpath(root, bin_dir)
        target = os.path.normpath(os.path.join(folder, relative))
        os.makedirs(target, exist_ok=True)
        for name in files:
            source = os.path.join(root, name)
            destination = os.path.join(target, name)
            if os.access(source, os.X_OK) or name.endswith((".so", ".ocx", ".DLL")):
                try:
                    os.link(source, destination)
                    continue
                except OSError:
                    pass
            shutil.copy2(source, destination)
    return folder


def _register_test_control(folder, env):
    control = os.path.join(folder, "zevote32.ocx")
    regsvr = os.path.join(folder, "regsvr")
    if os.path.exists(control) and os.path.exists(regsvr):
        subprocess.run([regsvr, control], env=env, check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _tail(path, lines=40):
    try:
        with open(path, errors="replace") as log:
            return "".join(log.readlines()[-lines:])
    except OSError:
        return ""


def _stop(number, frame):
    raise SystemExit(f"stopped by signal {number}")


def run(program, scenario, argv=None, env=None):
    """Runs scenario against program, whose environment env completes;
    exits with the test's status."""
    parser = argparse.ArgumentParser(description=f"{program} over the accessibility bus")
    parser.add_argument("--bin-dir", required=True, help="the build's program folder")
    parser.add_argument("--program", default=program, help=f"the program to start (default {program})")
    args = parser.parse_args(argv)
    program = args.program

    missing = missing_tools()
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        sys.exit(SKIPPED)
    if not os.path.exists(os.path.join(args.bin_dir, program)):
        print(f"skipped: {program} is not built in {args.bin_dir}")
        sys.exit(SKIPPED)

    # Imported only now: without pyatspi the test is skipped above.
    from .screen import Screen

    # Asked to stop, the test still ends what it started.
    signal.signal(signal.SIGTERM, _stop)

    status = 0
    try:
        with Desktop() as desktop:
            folder = copy_program_folder(args.bin_dir, desktop.folder)
            registry = {"ORVANTA_REGISTRY_DIR": os.path.join(desktop.folder, "registry")}
            _register_test_control(folder, {**desktop.env, **registry})
            program_env = {**registry, **(env or {})}
            log_path = os.path.join(desktop.folder, "program.log")
            with open(log_path, "w") as log:
                started = desktop.start(program, [os.path.join(folder, program)], env=program_env,
                                        cwd=folder, log=log)
            screen = Screen(desktop.env["DISPLAY"], started.pid)
            try:
                scenario(screen, Steps(), program)
                # Nothing the steps do closes the program: its end is a fault.
                if not started.running():
                    raise StepFailed(f"{program} ended during the test")
            except StepFailed as failure:
                status = 1
                print(f"FAILED: {failure}")
                if not started.running():
                    print(f"{program} ended with status {started.process.returncode}")
                else:
                    print("windows showing: " + (", ".join(screen.window_names()) or "none"))
                output = _tail(log_path)
                if output:
                    print(f"--- the last lines {program} wrote ---\n{output}")
    except SetupFailed as failure:
        print(f"FAILED: the private desktop did not start: {failure}")
        status = 1
    except Exception:
        traceback.print_exc()
        status = 1
    # Everything is ended: a request to stop that comes late (a client
    # library's, its session bus gone) has nothing left to stop.
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    if status == 0:
        print(f"{program}: every step passed")
    sys.exit(status)
