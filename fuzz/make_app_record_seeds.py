#!/usr/bin/env python3
"""Writes the seeds of app_records_fuzz: a road byte, then the bytes.

JSON seeds are fixture answers of the operations server, each for the record
reader at its index in app_records_fuzz.cpp (jsonReaders()); stored seeds are
the box frame seeds behind the stored road's byte (128)."""
import json
import os

here = os.path.dirname(os.path.abspath(__file__))
fixtures = os.path.join(here, "..", "tools", "ops_server", "fixtures")
out = os.path.join(here, "corpus", "app_records")
os.makedirs(out, exist_ok=True)

# reader index -> fixture file, and where in it the record is
json_seeds = {
    0: ("user-module-privilege.json", ["data", 0]),
    1: ("home-modules.json", ["data", 0]),
    7: ("user-alert-notification.json", ["data", 0]),
    16: ("card-reader-report.json", []),
    17: ("water-leakage-options.post.json", []),
    19: ("operator-contract-list.json", []),
    22: ("user-login.json", []),
    23: ("login.json", []),
}


def dig(value, path):
    for step in path:
        try:
            value = value[step]
        except (KeyError, IndexError, TypeError):
            return None
    return value


for index, (name, path) in json_seeds.items():
    with open(os.path.join(fixtures, name), encoding="utf-8") as f:
        record = dig(json.load(f), path)
    if not isinstance(record, dict):
        continue
    with open(os.path.join(out, "json_%02d_%s" % (index, name)), "wb") as f:
        f.write(bytes([index]) + json.dumps(record).encode("utf-8"))

frames = os.path.join(here, "corpus", "box_frames")
for name in sorted(os.listdir(frames)):
    with open(os.path.join(frames, name), "rb") as f:
        data = f.read()
    with open(os.path.join(out, "stored_" + name), "wb") as f:
        f.write(bytes([128]) + data)
