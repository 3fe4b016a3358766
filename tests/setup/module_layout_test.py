#!/usr/bin/env python3
"""The layout's one rule: a module of app/ includes another module's headers, or imports its QML types, only
when its CMakeLists.txt links it (LINKS of tallyra_add_module). The modules are linked in layer order (a module
can only name the modules made before it), so no include and no import runs from a lower layer up.

    module_layout_test.py <app folder>        checks the tree, prints every breach, exits 1 on any
    module_layout_test.py --self-test         shows on a small made-up tree that a breach is caught
"""
import pathlib
import re
import sys
import tempfile

MODULE_CALL = re.compile(r"tallyra_add_module\(\s*(\S+)\s+(\S+)(.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
IMPORT = re.compile(r'^\s*import\s+(Tallyra(?:\.\w+)*)\b', re.M)


def read_modules(app):
    """Every module folder: its target, URI and the targets it links."""
    modules = {}
    for cmake in sorted(app.glob("*/CMakeLists.txt")):
        call = MODULE_CALL.search(cmake.read_text())
        if not call:
            continue
        target, uri, rest = call.groups()
        links = []
        words = rest.split()
        if "LINKS" in words:
            for word in words[words.index("LINKS") + 1:]:
                if word.isupper():
                    break
                links.append(word)
        modules[cmake.parent] = {"target": target, "uri": uri, "links": links}
    return modules


def owner_of(include, including_file, modules):
    """The module folder that holds an included header, or None for one from outside the app."""
    if (including_file.parent / include).exists():
        return next(folder for folder in modules if folder in including_file.parents)
    for folder in modules:
        if (folder / include).exists():
            return folder
    return None


def uses(path, modules):
    """The modules a source file or view uses, each with the line that uses it."""
    if path.suffix in (".cpp", ".h"):
        return [(owner_of(name, path, modules), f'#include "{name}"') for name in INCLUDE.findall(path.read_text())]
    if path.suffix == ".qml":
        by_uri = {module["uri"]: folder for folder, module in modules.items()}
        return [(by_uri.get(uri), f"import {uri}") for uri in IMPORT.findall(path.read_text())]
    return []


def breaches(app):
    modules = read_modules(app)
    found = []
    for folder, module in modules.items():
        allowed = set(module["links"]) | {module["target"]}
        for path in sorted(folder.rglob("*")):
            used = uses(path, modules)
            for owner, line in used:
                if owner is not None and modules[owner]["target"] not in allowed:
                    found.append(f"{path.relative_to(app)}: {line} uses {modules[owner]['target']}, "
                                 f"which {module['target']} does not link")
    return found, modules


def self_test():
    with tempfile.TemporaryDirectory() as scratch:
        app = pathlib.Path(scratch)
        files = {
            "base/CMakeLists.txt": "tallyra_add_module(tallyra_base Tallyra FOLDERS main)",
            "base/main/screen.h": "#pragma once",
            "home/CMakeLists.txt": "tallyra_add_module(tallyra_home Tallyra.Home LINKS tallyra_base)",
            "home/pages/home/home_state.h": '#include "main/screen.h"\n#include "home_rules.h"',
            "home/pages/home/home_rules.h": "#pragma once",
            "student/CMakeLists.txt": "tallyra_add_module(tallyra_student Tallyra.Student\n  LINKS tallyra_base)",
            "student/pages/main/main_state.cpp": '#include "pages/home/home_state.h"\n#include <QString>',
            "student/pages/main/main_state.h": '#include "main/screen.h"',
            "student/pages/main/Main.qml": "import QtQuick\nimport Tallyra\nimport Tallyra.Home",
            "home/pages/home/Home.qml": "import Tallyra\nimport Tallyra.Home",
        }
        for name, text in files.items():
            (app / name).parent.mkdir(parents=True, exist_ok=True)
            (app / name).write_text(text + "\n")
        found, modules = breaches(app)
        expected = ["student/pages/main/Main.qml: import Tallyra.Home uses tallyra_home, which tallyra_student "
                    "does not link",
                    'student/pages/main/main_state.cpp: #include "pages/home/home_state.h" uses tallyra_home, which '
                    'tallyra_student does not link']
        assert len(modules) == 3, modules
        assert found == expected, found
    print("self-test: the breach of the made-up tree is caught, its allowed uses pass")


def main():
    if sys.argv[1:] == ["--self-test"]:
        self_test()
        return 0
    app = pathlib.Path(sys.argv[1]).resolve()
    found, modules = breaches(app)
    if len(modules) < 2:
        print(f"no modules found under {app}")
        return 1
    for line in found:
        print(line)
    print(f"{len(modules)} modules, {len(found)} uses of a module that is not linked")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
