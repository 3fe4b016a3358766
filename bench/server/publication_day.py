#!/usr/bin/env python3
"""Publication day on loopback, bounded: simulated students sign in, fetch their own record, and one in
ten opens a whole-year student ranking (keeping its answer and validator, as the app does, so that an
opening after the first revalidates), while a publication runs beside them. Every client is one
keep-alive connection through the proxy and asks for gzip, as the app does. Prints a table per kind of
request: answers per second, p50/p99, errors (an HTTP error, a dropped connection, or a record that
answers "not found") and the bytes on the wire both ways.

    publication_day.py --url http://127.0.0.1:54321 --anon KEY --accounts accounts.txt --htno htno.txt \\
        --clients 48 --publish "server/datagen/import publish 2024" --max-seconds 900
"""
import argparse
import asyncio
import json
import random
import time
import urllib.parse
import zlib


class Kind:
    def __init__(self, name):
        self.name = name
        self.latencies = []
        self.errors = 0
        self.sent = 0
        self.received = 0
        self.first_error = None

    def error(self, what):
        self.errors += 1
        self.first_error = self.first_error or what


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
    while time.monotonic() < deadline() and not publishing.done_and_settled():
        email, password = random.choice(accounts)
        try:
            started = time.monotonic()
            status, _, body = await conn.request(kinds["sign-in"], "POST", "/auth/v1/token?grant_type=password",
                                                 base, json.dumps({"email": email, "password": password}).encode())
            kinds["sign-in"].latencies.append(time.monotonic() - started)
            if status != 200:
                kinds["sign-in"].error(f"sign-in {status}")
                continue
            auth = dict(base, Authorization="Bearer " + json.loads(body)["access_token"])

            htno = random.choice(htnos)
            started = time.monotonic()
            status, _, body = await conn.request(kinds["record"], "POST", "/rest/v1/rpc/get_student_data", auth,
                                                 json.dumps({"htno_input": int(htno)}).encode())
            kinds["record"].latencies.append(time.monotonic() - started)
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
                kind.latencies.append(time.monotonic() - started)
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
    await asyncio.gather(*(student(args, accounts, htnos, kinds, lambda: cap, publication)
                           for _ in range(args.clients)))
    elapsed = time.monotonic() - began
    if not publisher.done():
        publisher.cancel()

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


if __name__ == "__main__":
    asyncio.run(main())
