#!/usr/bin/python3
"""The game in a real window on a virtual X display, driven by real pointer events: a player on the second level (the
first starts by itself) presses PLAY, the level starts, and closing the window ends the game cleanly with the record
saved.

    real_window_test.py GAME PLAYTEST

The place of the PLAY button comes from playtest on the same content, as a fraction of the view; the click itself
goes through the X server (XTest), SDL and the game's own hit testing.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display as xdisplay, protocol
from Xlib.ext import xtest

PATIENCE = 120  # seconds of wall time for each step; software drawing under the sanitizers is slow


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def play_button_fraction(playtest, content_args, data):
    """Where PLAY lies in the lobby of the second level; the record the run leaves in `data` stands there."""
    run = subprocess.run([playtest, "--data-dir", data, *content_args], input="level 2\nlobby\nscreen\n", text=True,
                         capture_output=True, timeout=PATIENCE * 2)
    answers = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    if len(answers) < 3 or not all(answer.get("ok") for answer in answers):
        fail(f"playtest could not reach the lobby: {run.stdout[-2000:]} {run.stderr[-2000:]}")
    for button in answers[2]["buttons"]:
        if button.get("text", "").strip().upper() == "PLAY":
            return button["x"], button["y"]
    fail(f"no PLAY button in the lobby: {answers[1]['buttons']}")


class LogWatcher:
    """Collects the game's log lines from its standard error as they come."""

    def __init__(self, stream):
        self.lines = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for line in stream:
            sys.stderr.write("game: " + line)
            with self._lock:
                self.lines.append(line.rstrip("\n"))

    def seen(self, pattern, patience):
        deadline = time.monotonic() + patience
        expression = re.compile(pattern)
        while time.monotonic() < deadline:
            with self._lock:
                if any(expression.search(line) for line in self.lines):
                    return True
            time.sleep(0.1)
        return False

    def wait_for(self, pattern, process):
        deadline = time.monotonic() + PATIENCE
        expression = re.compile(pattern)
        while time.monotonic() < deadline:
            with self._lock:
                if any(expression.search(line) for line in self.lines):
                    return
            if process.poll() is not None:
                fail(f"the game ended (exit {process.returncode}) before a log line matched '{pattern}'")
            time.sleep(0.1)
        fail(f"no log line matched '{pattern}' within {PATIENCE} s")


def find_window(screen_display, title):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        pending = [screen_display.screen().root]
        while pending:
            window = pending.pop()
            try:
                name = window.get_wm_name()
                if name and title in name:
                    return window
                pending.extend(window.query_tree().children)
            except Exception:  # a window that went away while being looked at
                continue
        time.sleep(0.2)
    fail(f"no window titled '{title}' appeared")


def click(screen_display, window, fraction):
    geometry = window.get_geometry()
    origin = window.translate_coords(screen_display.screen().root, 0, 0)
    x = -origin.x + int(fraction[0] * geometry.width)
    y = -origin.y + int((1 - fraction[1]) * geometry.height)
    xtest.fake_input(screen_display, X.MotionNotify, x=x, y=y)
    screen_display.sync()
    time.sleep(0.2)
    xtest.fake_input(screen_display, X.ButtonPress, 1)
    screen_display.sync()
    time.sleep(0.08)
    xtest.fake_input(screen_display, X.ButtonRelease, 1)
    screen_display.sync()


def close(screen_display, window):
    protocols = screen_display.intern_atom("WM_PROTOCOLS")
    delete = screen_display.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    screen_display.sync()


def main():
    game, playtest = sys.argv[1], sys.argv[2]
    content_args = sys.argv[3:]

    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        fail("Xvfb did not start")
    try:
        with tempfile.TemporaryDirectory() as data:
            fraction = play_button_fraction(playtest, content_args, data)
            environment = dict(os.environ, DISPLAY=f":{number}", SDL_AUDIODRIVER="dummy")
            environment.pop("SDL_VIDEODRIVER", None)
            game_process = subprocess.Popen([game, "--data-dir", data, *content_args], env=environment,
                                            stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
            log = LogWatcher(game_process.stderr)
            try:
                screen_display = xdisplay.Display(f":{number}")
                window = find_window(screen_display, "Scrapstorm")
                log.wait_for(r"level 2 is ready", game_process)
                # The start cover fades out over the ready lobby; a press that lands on it is swallowed, as it
                # would be for a player, so press again until the level starts.
                for _ in range(10):
                    click(screen_display, window, fraction)
                    if log.seen(r"level 2 started", patience=3):
                        break
                log.wait_for(r"level 2 started", game_process)
                close(screen_display, window)
                try:
                    code = game_process.wait(timeout=PATIENCE)
                except subprocess.TimeoutExpired:
                    fail("the game did not end after its window was closed")
                if code != 0:
                    fail(f"the game ended with exit code {code}")
                if not os.path.isfile(os.path.join(data, "Data", "PlayerData.dat")):
                    fail("closing the window saved no player record")
            finally:
                if game_process.poll() is None:
                    game_process.kill()
    finally:
        server.terminate()
        server.wait()
    print("ok")


if __name__ == "__main__":
    main()
