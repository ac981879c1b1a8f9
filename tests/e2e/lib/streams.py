#!/usr/bin/env python3
"""Runs a program with one of its standard streams in a state that a shell
cannot set up reliably, and exits with the program's status as a shell
reports it (128 + the signal when a signal ended it). Use:

  streams.py closed-reader ignore|default -- PROGRAM...
      standard output a pipe whose reader is gone before the program starts,
      with SIGPIPE ignored or at its default action;
  streams.py file-size-limit BYTES -- PROGRAM...
      a file size limit (ulimit -f) and SIGXFSZ at its default action;
  streams.py full-pipe OUTPUT -- PROGRAM...
      standard output a non-blocking pipe of one page, full when the program
      starts; once the program waits for room, the page is taken and thrown
      away, and what the program writes then is copied to OUTPUT;
  streams.py slow-writer INPUT -- PROGRAM...
      standard input a non-blocking pipe fed INPUT one line at a time, each
      only once the program has taken the line before and waits for more;
  streams.py signal-while-writing SIGNAL OUTPUT -- PROGRAM...
      standard output a pipe of one page that nobody reads until the program
      waits in a write for room; then the signal (SIGINT, say, at its
      default action) is sent, and all the program writes is copied to
      OUTPUT;
  streams.py at-terminal read-only|output-closed|file-size-limit BYTES -- PROGRAM...
      standard input a terminal: open for reading only and not the
      controlling terminal, so that the terminal the program echoes to
      cannot be written; or the controlling terminal with standard output
      closed; or the controlling terminal with a file size limit and an
      answer typed at the first question. The terminal must have its mode
      back when the program has ended.

The other streams are the ones this script was given. Every wait is for a
state of the program or of the pipe, never for a time; a program that never
reaches the state it is waited for fails after a minute.
"""
import fcntl
import os
import pty
import resource
import signal
import subprocess
import sys
import termios
import time

GIVE_UP_AFTER_SECONDS = 60
SYSCALLS_THAT_WAIT = {"7", "271"}  # poll, ppoll on x86-64
SYSCALL_WRITE = "1"
F_SETPIPE_SZ = 1031
PAGE = 4096  # the smallest pipe


def status_of(process):
    code = process.wait()
    return 128 - code if code < 0 else code


def waits_in_poll(process):
    """Whether the program is asleep in poll(2) waiting for a stream: one
    descriptor or more, not a poll of none used as a pause."""
    try:
        with open(f"/proc/{process.pid}/syscall") as f:
            call = f.read().split()
        return call[0] in SYSCALLS_THAT_WAIT and int(call[2], 16) > 0
    except (OSError, IndexError, ValueError):
        return False


def waits_in_write(process):
    """Whether the program's main thread is asleep in write(2)."""
    try:
        with open(f"/proc/{process.pid}/syscall") as f:
            return f.read().split()[0] == SYSCALL_WRITE
    except (OSError, IndexError):
        return False


def bytes_in_pipe(fd):
    return int.from_bytes(fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"), sys.byteorder)


def wait_until(condition, what):
    give_up = time.monotonic() + GIVE_UP_AFTER_SECONDS
    while not condition():
        if time.monotonic() > give_up:
            sys.exit(f"streams.py: gave up waiting: {what}")
        time.sleep(0.001)


def set_non_blocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)


def closed_reader(disposition, command):
    reader, writer = os.pipe()
    os.close(reader)
    action = signal.SIG_IGN if disposition == "ignore" else signal.SIG_DFL
    process = subprocess.Popen(command, stdout=writer, preexec_fn=lambda: signal.signal(signal.SIGPIPE, action))
    os.close(writer)
    return status_of(process)


def file_size_limit(limit, command):
    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (int(limit), int(limit)))

    return status_of(subprocess.Popen(command, preexec_fn=limited))


def full_pipe(output, command):
    reader, writer = os.pipe()
    fcntl.fcntl(writer, F_SETPIPE_SZ, PAGE)
    os.write(writer, b"#" * PAGE)
    set_non_blocking(writer)
    process = subprocess.Popen(command, stdout=writer)
    os.close(writer)
    wait_until(lambda: process.poll() is not None or waits_in_poll(process),
               "the program neither ended nor waited for its output to be taken")
    os.read(reader, PAGE)
    with open(output, "wb") as out:
        while chunk := os.read(reader, 65536):
            out.write(chunk)
    os.close(reader)
    return status_of(process)


def signal_while_writing(signal_name, output, command):
    reader, writer = os.pipe()
    fcntl.fcntl(writer, F_SETPIPE_SZ, PAGE)
    number = getattr(signal, signal_name)
    process = subprocess.Popen(command, stdout=writer, preexec_fn=lambda: signal.signal(number, signal.SIG_DFL))
    os.close(writer)
    wait_until(lambda: process.poll() is not None or (bytes_in_pipe(reader) > 0 and waits_in_write(process)),
               "the program neither ended nor waited to write more")
    process.send_signal(number)
    with open(output, "wb") as out:
        while chunk := os.read(reader, 65536):
            out.write(chunk)
    os.close(reader)
    return status_of(process)


def slow_writer(input_file, command):
    reader, writer = os.pipe()
    set_non_blocking(reader)
    process = subprocess.Popen(command, stdin=reader)
    os.close(reader)
    with open(input_file, "rb") as lines:
        for line in lines:
            try:
                os.write(writer, line)
            except BrokenPipeError:
                break
            wait_until(lambda: process.poll() is not None or (bytes_in_pipe(writer) == 0 and waits_in_poll(process)),
                       "the program neither ended nor waited for more input")
            if process.poll() is not None:
                break
    os.close(writer)
    return status_of(process)


def at_terminal(how, *arguments):
    *limit, command = arguments
    master, slave = pty.openpty()
    set_non_blocking(master)
    mode_before = termios.tcgetattr(slave)
    if how == "read-only":
        # Opened by name for reading only, and no controlling terminal, so
        # that the program has no other way to the terminal.
        terminal = os.open(os.ttyname(slave), os.O_RDONLY | os.O_NOCTTY)
        process = subprocess.Popen(command, stdin=terminal, start_new_session=True)
        os.close(terminal)
    else:
        def controlling_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
            if how == "output-closed":
                os.close(1)
            else:
                signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
                resource.setrlimit(resource.RLIMIT_FSIZE, (int(limit[0]), int(limit[0])))

        process = subprocess.Popen(command, stdin=slave, start_new_session=True, preexec_fn=controlling_terminal)
    shown = bytearray()

    def take_screen():
        try:
            while chunk := os.read(master, 65536):
                shown.extend(chunk)
        except BlockingIOError:
            pass

    def ended_or_waits():
        take_screen()
        return process.poll() is not None or waits_in_poll(process)

    wait_until(ended_or_waits, "the program neither ended nor waited for keys")
    if how == "file-size-limit" and process.poll() is None:
        # The first answer, typed in raw mode: its line goes past the limit.
        os.write(master, b"1.5\r")
        wait_until(lambda: ended_or_waits() and (process.poll() is not None or b"Lunghezza" in shown),
                   "the program neither ended nor asked the next question")
    if process.poll() is None:
        # Past the write that should have failed, the program waits for keys.
        process.kill()
        sys.exit("streams.py: the program went on to wait for keys")
    status = status_of(process)
    if termios.tcgetattr(slave) != mode_before:
        print("streams.py: the terminal was left in another mode", file=sys.stderr)
    os.close(slave)
    os.close(master)
    return status


def main(argv):
    separator = argv.index("--")
    mode, arguments, command = argv[1], argv[2:separator], argv[separator + 1:]
    runs = {
        "closed-reader": closed_reader,
        "file-size-limit": file_size_limit,
        "full-pipe": full_pipe,
        "slow-writer": slow_writer,
        "signal-while-writing": signal_while_writing,
        "at-terminal": at_terminal,
    }
    return runs[mode](*arguments, command)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
