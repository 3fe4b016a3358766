#!/usr/bin/env python3
"""Publication day on loopback, bounded: simulated students sign in, fetch their own record, and one in
ten opens a whole-year student ranking (keeping its answer and validator, as the app does, so that an
opening after the first revalidates), while a publication runs beside them. Every client is one
keep-alive connection through the proxy and asks for gzip, as the app does. Prints a table per kind of
request: answers per second, p50/p99, errors (an HTTP error, a dropped connection, or a record that
answers "not found") and the bytes on the wire both ways.

On several nodes (--standby, --event, --sign-in-once): clients sign in once and then read as fast as they
are answered; shell commands run at given times after the publication starts (killing a node); the
answers version is sampled on the primary and on each standby, to tell how long the switch took to reach
each standby and how far behind it was then; and for each event, how long the calls in flight took to be
answered and whether any failed after it.

    publication_day.py --url http://127.0.0.1:54321 --anon KEY --accounts accounts.txt --htno htno.txt \\
        --clients 48 --publish "server/datagen/import publish 2024" --max-seconds 900
"""
import argparse
import asyncio
import json
import subprocess
import random
import time
import urllib.parse
import zlib


class Kind:
    def __init__(self, name):
        self.name = name
        self.latencies = []
        self.calls = []  # (started, seconds taken, failed)
        self.errors = 0
        self.sent = 0
        self.received = 0
        self.first_error = None

    def error(self, what):
        self.errors += 1
        self.first_error = self.first_error or what
        if self.calls:
            self.calls[-1] = self.calls[-1][:2] + (True,)

    def took(self, started):
        self.latencies.append(time.monotonic() - started)
        self.calls.append((started, self.latencies[-1], False))


class Connection:
    """One HTTP/1.1 keep-alive connection that counts the bytes it moves."""

    def __init__(self, host, port):
        self.host, self.port = host, port
        self.reader = self.writer = None

    async def request(self, kind, method, path, headers, body=b""):
        for attempt in range(2):
            if self.writer is None:
                self.reader, self.writer = await asyncio.open_connection(self.host, self.port)
            lines = [f"{method} {path} HTTP/1.1", f"Host: {self.host}:{self.port}", "Accept-Encoding: gzip",
                     f"Content-Length: {len(body)}"] + [f"{k}: {v}" for k, v in headers.items()]
            data = ("\r\n".join(lines) + "\r\n\r\n").encode() + body
            try:
                self.writer.write(data)
                await self.writer.drain()
                answer = await self.read_answer(kind)
                kind.sent += len(data)
                return answer
            except (ConnectionError, asyncio.IncompleteReadError):
                self.close()
                if attempt:
                    raise
        return None

    async def read_answer(self, kind):
        head = await self.reader.readuntil(b"\r\n\r\n")
        received = len(head)
        lines = head.decode("latin-1").split("\r\n")
        status = int(lines[0].split()[1])
        headers = {}
        for line in lines[1:]:
            if ":" in line:
                k, v = line.split(":", 1)
                headers[k.strip().lower()] = v.strip()
        body = b""
        if headers.get("transfer-encoding") == "chunked":
            while True:
                size_line = await self.reader.readuntil(b"\r\n")
                size = int(size_line.split(b";")[0], 16)
                chunk = await self.reader.readexactly(size + 2)
                received += len(size_line) + len(chunk)
                if size == 0:
                    break
                body += chunk[:-2]
        elif "content-length" in headers:
            body = await self.reader.readexactly(int(headers["content-length"]))
            received += len(body)
        kind.received += received
        if headers.get("connection") == "close":
            self.close()
        if headers.get("content-encoding") == "gzip":
            body = zlib.decompress(body, 16 + zlib.MAX_WBITS)
        return status, headers, body

    def close(self):
        if self.writer:
            self.writer.close()
        self.reader = self.writer = None


RANKINGS = [(p, y, s) for p in ("Pass", "Fail") for y in ("2021", "2022") for s in ("CGPA", "Sem1", "Sem2")]


async def student(args, accounts, htnos, kinds, deadline, publishing):
    conn = Connection(args.host, args.port)
    held = {}  # ranking -> (etag, body): the device's answer cache
    base = {"apikey": args.anon, "Content-Type": "application/json"}
    auth = None
    while time.monotonic() < deadline() and not publishing.done_and_settled():
        email, password = random.choice(accounts)
        try:
            if auth is None or not args.sign_in_once:
                started = time.monotonic()
                status, _, body = await conn.request(kinds["sign-in"], "POST", "/auth/v1/token?grant_type=password",
                                                     base, json.dumps({"email": email, "password": password}).encode())
                kinds["sign-in"].took(started)
                if status != 200:
                    kinds["sign-in"].error(f"sign-in {status}")
                    continue
                auth = dict(base, Authorization="Bearer " + json.loads(body)["access_token"])

            htno = random.choice(htnos)
            started = time.monotonic()
            status, _, body = await conn.request(kinds["record"], "POST", "/rest/v1/rpc/get_student_data", auth,
                                                 json.dumps({"htno_input": int(htno)}).encode())
            kinds["record"].took(started)
            if status != 200:
                kinds["record"].error(f"record {status} {body[:200]!r}")
            elif body.strip() == b"null":
                kinds["record"].error(f"record of {htno}: not found")

            if random.random() < 0.1:
                ranking = random.choice(RANKINGS)
                headers = dict(auth)
                if ranking in held:
                    headers["If-None-Match"] = held[ranking][0]
                started = time.monotonic()
                probe = Kind("")
                status, answer_headers, body = await conn.request(
                    probe, "POST", "/rest/v1/rpc/studentranking_py", headers,
                    json.dumps({"performance_status": ranking[0], "year_input": ranking[1],
                                "gpa_status": ranking[2]}).encode())
                kind = kinds["ranking, revalidated" if status == 304 else "ranking, whole"]
                kind.took(started)
                kind.sent += probe.sent
                kind.received += probe.received
                if status == 200 and "etag" in answer_headers:
                    held[ranking] = (answer_headers["etag"], body)
                elif status != 304:
                    kind.error(f"ranking {status}")
        except (ConnectionError, asyncio.IncompleteReadError, OSError) as e:
            kinds["record"].error(f"connection: {e!r}")
            conn.close()
    conn.close()


class Publication:
    def __init__(self, command, delay):
        self.command, self.delay = command, delay
        self.started = self.finished = None
        self.returncode = None
        self.output = b""

    def done_and_settled(self):
        # Run on for a few seconds after the publication, to see the new data served.
        return self.finished is not None and time.monotonic() > self.finished + 5

    async def run(self):
        await asyncio.sleep(self.delay)
        self.started = time.monotonic()
        process = await asyncio.create_subprocess_shell(self.command, stdout=asyncio.subprocess.PIPE,
                                                        stderr=asyncio.subprocess.STDOUT)
        self.output, _ = await process.communicate()
        self.returncode = process.returncode
        self.finished = time.monotonic()


async def events(publication, planned, happened):
    """Runs each (seconds after the publication starts, shell command) at its time."""
    while publication.started is None:
        await asyncio.sleep(0.05)
    for at, command in sorted(planned):
        await asyncio.sleep(max(0.0, publication.started + at - time.monotonic()))
        happened.append((time.monotonic(), command))
        await (await asyncio.create_subprocess_shell(command)).wait()


def versions(nodes):
    """The answers version on each node ("name host port"; the first is the primary), None where none answers,
    and the bytes each standby has not replayed, as the primary sees it."""
    out = {}
    for node in nodes:
        name, host, port = node.split()
        run = subprocess.run(["psql", "-X", "-qtA", "-h", host, "-p", port, "-c",
                              "select version from tallyra.answers_version"], capture_output=True, text=True)
        out[name] = int(run.stdout) if run.returncode == 0 and run.stdout.strip() else None
    name, host, port = nodes[0].split()
    run = subprocess.run(["psql", "-X", "-qtA", "-F", " ", "-h", host, "-p", port, "-c",
                          "select application_name, pg_wal_lsn_diff(pg_current_wal_lsn(), replay_lsn) "
                          "from pg_stat_replication"], capture_output=True, text=True)
    lag = dict(line.split() for line in run.stdout.splitlines() if line.strip())
    return out, lag


async def switch_reach(nodes, stop, seen):
    """Samples the versions until `stop`; fills `seen` with when the primary moved and when each standby
    followed, and how many bytes each was behind at the primary's switch."""
    first, _ = await asyncio.to_thread(versions, nodes)
    primary = nodes[0].split()[0]
    while not stop():
        now = time.monotonic()
        found, lag = await asyncio.to_thread(versions, nodes)
        if "switch" not in seen and (found[primary] or 0) > (first[primary] or 0):
            seen["switch"], seen["target"], seen["lag"] = now, found[primary], lag
        if "switch" in seen:
            for name, version in found.items():
                if name != primary and name not in seen and (version or 0) >= seen["target"]:
                    seen[name] = now
        await asyncio.sleep(0.1)


def percentile(values, p):
    if not values:
        return float("nan")
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100 * len(values)))] * 1000


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--url", required=True)
    parser.add_argument("--anon", required=True)
    parser.add_argument("--accounts", required=True, help="lines of email<TAB>password")
    parser.add_argument("--htno", required=True, help="hall ticket numbers, one a line")
    parser.add_argument("--clients", type=int, default=48)
    parser.add_argument("--publish", required=True, help="the publication command")
    parser.add_argument("--delay", type=float, default=3.0, help="seconds before the publication starts")
    parser.add_argument("--max-seconds", type=float, default=900.0)
    parser.add_argument("--sign-in-once", action="store_true", help="each client signs in once, then only reads")
    parser.add_argument("--event", action="append", default=[],
                        help='"SECONDS COMMAND": a shell command run that long after the publication starts')
    parser.add_argument("--node", action="append", default=[],
                        help='"NAME SOCKET-FOLDER PORT" of each PostgreSQL node, the primary first, to sample')
    args = parser.parse_args()
    url = urllib.parse.urlsplit(args.url)
    args.host, args.port = url.hostname, url.port
    accounts = [tuple(line.rstrip("\n").split("\t")) for line in open(args.accounts) if line.strip()]
    htnos = [line.strip() for line in open(args.htno) if line.strip()]

    kinds = {name: Kind(name) for name in ("sign-in", "record", "ranking, whole", "ranking, revalidated")}
    publication = Publication(args.publish, args.delay)
    began = time.monotonic()
    cap = began + args.max_seconds
    publisher = asyncio.ensure_future(publication.run())
    happened, seen = [], {}
    planned = [(float(e.split(None, 1)[0]), e.split(None, 1)[1]) for e in args.event]
    side = [asyncio.ensure_future(events(publication, planned, happened))]
    if args.node:
        side.append(asyncio.ensure_future(
            switch_reach(args.node, lambda: publication.done_and_settled() or time.monotonic() > cap, seen)))
    await asyncio.gather(*(student(args, accounts, htnos, kinds, lambda: cap, publication)
                           for _ in range(args.clients)))
    elapsed = time.monotonic() - began
    for task in [publisher] + side:
        if not task.done():
            task.cancel()

    print(f"{args.clients} clients for {elapsed:.1f} s; publication "
          + (f"took {publication.finished - publication.started:.1f} s, exit {publication.returncode}"
             if publication.finished else "did not finish within the bound"))
    print(publication.output.decode(errors="replace").strip())
    print(f"| kind | answers | per second | p50 ms | p99 ms | errors | bytes sent | bytes received | received per answer |")
    print("|---|---|---|---|---|---|---|---|---|")
    for kind in kinds.values():
        n = len(kind.latencies)
        print(f"| {kind.name} | {n} | {n / elapsed:.1f} | {percentile(kind.latencies, 50):.1f} | "
              f"{percentile(kind.latencies, 99):.1f} | {kind.errors} | {kind.sent:,} | {kind.received:,} | "
              f"{kind.received // n if n else 0:,} |")
    total = sum(len(k.latencies) for k in kinds.values())
    print(f"all: {total / elapsed:.1f} answers/s, {sum(k.errors for k in kinds.values())} errors")
    for kind in kinds.values():
        if kind.first_error:
            print(f"first {kind.name} error: {kind.first_error}")
    if "switch" in seen:
        print(f"switch on the primary at {seen['switch'] - began:.1f} s; standbys behind then (bytes): {seen['lag']}")
        for node in args.node[1:]:
            name = node.split()[0]
            print(f"  {name}: " + (f"answered under the new version {1000 * (seen[name] - seen['switch']):.0f} ms later"
                                   if name in seen else "never answered under the new version (down?)"))
    calls = [c for k in kinds.values() for c in k.calls]
    for at, command in happened:
        # The calls in progress when the node went, and those begun in the next 5 s: how long until they were
        # answered (the node noticed and routed around), and whether any failed from then on.
        around = [c for c in calls if c[0] <= at <= c[0] + c[1] or at <= c[0] <= at + 5]
        longest = max((c[0] + c[1] - at if c[0] <= at else c[1] for c in around), default=0)
        failed = sum(1 for c in calls if c[2] and c[0] + c[1] >= at)
        print(f"at {at - began:.1f} s: {command}: {len(around)} calls in progress or begun within 5 s, the longest "
              f"{1000 * longest:.0f} ms; {failed} failed from then on")


if __name__ == "__main__":
    asyncio.run(main())
