"""docs/demo-map.svg shows what talewisp-term --map draws for the demo: the same rooms, notes
and items, the same arrows with the same labels, dashed alike. Positions are Graphviz's and
may differ between its versions, so only what the picture says is compared.
Usage: demo_map_test.py TALEWISP_TERM DEMO.teg DEMO_MAP.svg"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def shown(path):
    """Each node and edge of the picture: its title, its texts and whether it is dashed."""
    things = []
    for group in ET.parse(path).getroot().iter(SVG + "g"):
        kind = group.get("class")
        if kind not in ("node", "edge"):
            continue
        title = group.findtext(SVG + "title")
        texts = tuple(t.text or "" for t in group.iter(SVG + "text"))
        dashed = any(e.get("stroke-dasharray") for e in group.iter() if e.tag != SVG + "text")
        things.append((kind, title, texts, dashed))
    return sorted(things)


def main():
    program, demo, checked_in = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        drawn = os.path.join(work, "map.svg")
        subprocess.run([program, "--map", demo, "-o", drawn], check=True, timeout=60)
        now, kept = shown(drawn), shown(checked_in)
    if now != kept:
        for thing in sorted(set(now) ^ set(kept)):
            print(("drawn now: " if thing in now else "only in the file: ") + repr(thing))
        print(checked_in + " is not the demo's map: make it with "
              "talewisp-term --map games/demo.teg -o docs/demo-map.svg")
        return 1
    if len(kept) < 10:
        print("the map holds almost nothing")
        return 1
    return 0


sys.exit(main())
