#!/usr/bin/env python3
"""The macOS bundle's generated Info.plist: a well-formed property list that names the program, its
version, identifier and minimum macOS, registers the tallyra:// scheme and asks for full resolution.

    macos_plist_test.py <Info.plist> <version> <bundle identifier> <minimum macOS>
"""
import plistlib
import sys

path, version, identifier, minimum = sys.argv[1:5]
with open(path, "rb") as f:
    plist = plistlib.load(f, fmt=plistlib.FMT_XML)  # raises on anything that is not a valid plist

failures = []
expected = {
    "CFBundleExecutable": "Tallyra",
    "CFBundleIconFile": "Tallyra.icns",
    "CFBundleIdentifier": identifier,
    "CFBundlePackageType": "APPL",
    "CFBundleShortVersionString": version,
    "CFBundleVersion": version,
    "LSMinimumSystemVersion": minimum,
    "NSHighResolutionCapable": True,
    "NSPrincipalClass": "NSApplication",
}
for key, value in expected.items():
    if plist.get(key) != value:
        failures.append(f"{key} is {plist.get(key)!r}, expected {value!r}")
schemes = [s for t in plist.get("CFBundleURLTypes", []) for s in t.get("CFBundleURLSchemes", [])]
if schemes != ["tallyra"]:
    failures.append(f"URL schemes are {schemes!r}, expected ['tallyra']")
if any("@" in str(v) for v in plist.values()):
    failures.append("a template variable was left unreplaced")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
