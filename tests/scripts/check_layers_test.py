#!/usr/bin/env python3
"""scripts/check_layers on small trees: each fault it is there for, and trees it must pass."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check_layers")

# A tree that passes: every layer includes itself and the ones below, game/'s folders in a chain.
# A case adds its line at the end of a file (line 2 of log.h, 3 of wallet.h and main.cpp).
BASE = {
    "engine/core/log.h": '#include <string>\n',
    "packages/ads/ads.h": '#include "engine/core/log.h"\n',
    "game/common/balance.h": '#include <algorithm>\n#include "engine/core/log.h"\n',
    "game/state/wallet.h": '#include "game/common/balance.h"\n#include "packages/ads/ads.h"\n',
    "game/frontend/menu.cpp": '#include "game/state/wallet.h"\n#include "game/frontend/menu.h"\n',
    "game/frontend/menu.h": '#include "game/common/balance.h"\n',
    "content/scene.cpp": '#include "game/frontend/menu.h"\n#include "content/scene.h"\n',
    "content/scene.h": "",
    "app/main.cpp": '#  include "content/scene.h"\n#include <SDL2/SDL.h>\n',
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root, "--graph"],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout, done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_faults(self):
        cases = [
            ("engine includes a package", "engine/core/log.h", '#include "packages/ads/ads.h"\n',
             "engine/core/log.h:2: engine/ includes packages/ads/ads.h, a layer above it"),
            ("game includes content", "game/state/wallet.h", '#include "content/scene.h"\n',
             "game/state/wallet.h:3: game/ includes content/scene.h, a layer above it"),
            ("content includes the app", "content/scene.h", '#include "app/main.h"\n',
             "content/scene.h:1: content/ includes app/main.h"),
            ("the app includes a test helper", "app/main.cpp", '#include "tests/support/x.h"\n',
             "app/main.cpp:3: app/ includes tests/support/x.h, a layer above it"),
            ("two game folders include each other", "game/state/wallet.h",
             '#include "game/frontend/menu.h"\n',
             "cycle (frontend, state): frontend -> state -> frontend, by "
             "game/frontend/menu.cpp:1, game/state/wallet.h:3"),
            ("common includes a game folder", "game/common/extra.h",
             '#include "game/state/wallet.h"\n',
             "game/common/extra.h:1: game/common includes game/state/wallet.h"),
            ("game includes SDL", "game/state/input.cpp", '#include <SDL2/SDL_events.h>\n',
             "game/ includes the platform header <SDL2/SDL_events.h>"),
            ("game includes Bullet", "game/state/world.cpp", '#include <btBulletCollisionCommon.h>\n',
             "platform header <btBulletCollisionCommon.h>"),
        ]
        for name, path, text, fault in cases:
            with self.subTest(name):
                files = dict(BASE)
                files[path] = files.get(path, "") + text
                code, _, errors = run(files)
                self.assertEqual(code, 1, errors)
                self.assertIn(fault, errors)

    def test_a_longer_cycle_is_named_with_every_step(self):
        files = dict(BASE)
        files["game/state/wallet.h"] += '#include "game/upgrades/row.h"\n'
        files["game/upgrades/row.h"] = '#include "game/frontend/menu.h"\n'
        files["game/frontend/menu.h"] += '#include "game/state/wallet.h"\n'
        code, _, errors = run(files)
        self.assertEqual(code, 1)
        self.assertIn("(frontend, state, upgrades): frontend -> state -> upgrades -> frontend",
                      errors)

    def test_a_sound_tree_passes_and_its_graph_is_printed(self):
        code, graph, errors = run(BASE)
        self.assertEqual((code, errors), (0, ""))
        self.assertEqual(graph.splitlines(), [
            "game/common -> (nothing of game/)",
            "game/frontend -> common, state",
            "game/state -> common",
        ])

    def test_the_source_tree_passes(self):
        root = os.path.join(os.path.dirname(SCRIPT), "..")
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True,
                              text=True, check=False)
        self.assertEqual((done.returncode, done.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
