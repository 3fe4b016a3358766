#!/usr/bin/env python3
"""Holds a crowd of connections to one HTTP server for a bounded time: idle ones that send nothing, slow
ones that send a header line every 4 s and never finish, and keep-alive clients that ask for a cheap
answer every 5 s. A connection the server closes is opened again at once, as an attacker would. Prints
one line of counts at the end: what a crowd costs is measured by whoever runs beside it.

    crowd.py --url http://127.0.0.1:54321 --idle 250 --slow 250 --polling 1468 --seconds 20
"""
import argparse
import asyncio
import time
import urllib.parse

POLL_PATH = "/auth/v1/health"


class Counts:
    def __init__(self):
        self.opened = 0
        self.refused = 0
        self.closed_by_server = 0
        self.answers = 0
        self.failed_answers = 0
        self.slowest_answer = 0.0


async def connect(host, port, counts):
    try:
        reader, writer = await asyncio.open_connection(host, port)
        counts.opened += 1
        return reader, writer
    except OSError:
        counts.refused += 1
        await asyncio.sleep(0.5)
        return None, None


async def idle(host, port, deadline, counts):
    while time.monotonic() < deadline:
        reader, writer = await connect(host, port, counts)
        if not reader:
            continue
        try:
            await asyncio.wait_for(reader.read(), timeout=max(0.1, deadline - time.monotonic()))
            counts.closed_by_server += 1
        except (asyncio.TimeoutError, OSError):
            pass
        writer.close()


async def slow(host, port, deadline, counts):
    while time.monotonic() < deadline:
        reader, writer = await connect(host, port, counts)
        if not reader:
            continue
        try:
            writer.write(f"GET {POLL_PATH} HTTP/1.1\r\nHost: {host}\r\n".encode())
            line = 0
            while time.monotonic() < deadline:
                await writer.drain()
                try:
                    await asyncio.wait_for(reader.read(1), timeout=4)
                    counts.closed_by_server += 1  # an answer or the end: the server gave up on us
                    break
                except asyncio.TimeoutError:
                    writer.write(f"X-Slow-{line}: x\r\n".encode())
                    line += 1
        except OSError:
            counts.closed_by_server += 1
        writer.close()


async def polling(host, port, deadline, counts, offset):
    await asyncio.sleep(offset)
    request = f"GET {POLL_PATH} HTTP/1.1\r\nHost: {host}\r\n\r\n".encode()
    reader = writer = None
    while time.monotonic() < deadline:
        if not reader:
            reader, writer = await connect(host, port, counts)
            if not reader:
                continue
        started = time.monotonic()
        try:
            writer.write(request)
            await writer.drain()
            head = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), timeout=30)
            length = 0
            for line in head.split(b"\r\n"):
                if line.lower().startswith(b"content-length:"):
                    length = int(line.split(b":")[1])
            await reader.readexactly(length)
            ok = head.startswith(b"HTTP/1.1 200")
            counts.answers += ok
            counts.failed_answers += not ok
            counts.slowest_answer = max(counts.slowest_answer, time.monotonic() - started)
        except (asyncio.TimeoutError, asyncio.IncompleteReadError, OSError):
            # An idle keep-alive connection the server timed out is no failure: open another.
            counts.closed_by_server += 1
            writer.close()
            reader = writer = None
            continue
        await asyncio.sleep(5)
    if writer:
        writer.close()


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--url", required=True)
    parser.add_argument("--idle", type=int, default=250)
    parser.add_argument("--slow", type=int, default=250)
    parser.add_argument("--polling", type=int, default=1468)
    parser.add_argument("--seconds", type=float, default=20)
    args = parser.parse_args()
    url = urllib.parse.urlparse(args.url)
    deadline = time.monotonic() + args.seconds
    counts = Counts()
    tasks = [idle(url.hostname, url.port, deadline, counts) for _ in range(args.idle)]
    tasks += [slow(url.hostname, url.port, deadline, counts) for _ in range(args.slow)]
    tasks += [polling(url.hostname, url.port, deadline, counts, 5 * i / max(1, args.polling)) for i in range(args.polling)]
    await asyncio.gather(*tasks)
    print(f"CROWD opened {counts.opened} refused {counts.refused} closed-by-server {counts.closed_by_server} "
          f"polls {counts.answers} failed-polls {counts.failed_answers} slowest-poll {counts.slowest_answer * 1000:.0f} ms")


asyncio.run(main())
