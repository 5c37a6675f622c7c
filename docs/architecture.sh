#!/usr/bin/env bash
# Draws docs/architecture.svg: the project's own layers and which links
# which, read from CMake's own graph of a build tree configured here. The
# layers are the targets that kadry_layer (cmake/Layer.cmake) makes, each of
# which has an include root build/.../include/<target> holding a link to its
# folder (or to each of its entries); whatever layers the CMakeLists.txt
# files declare are drawn, so the script needs no change when the code
# moves. Programs, tests, benchmarks, fuzz targets and outside libraries are
# left out, and so is a link that others imply (tred): an arrow is a
# layer's direct use of another.
# Usage: docs/architecture.sh   (run from anywhere; needs cmake, graphviz, python3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/architecture
for tool in cmake dot tred python3; do
  command -v "$tool" >/dev/null || { echo "architecture: $tool is missing: run 'make deps'" >&2; exit 1; }
done
mkdir -p "$build/graph"
rm -f "$build"/graph/*
# One graph of every target, no file per target; read by cmake from the build tree.
cat >"$build/CMakeGraphVizOptions.cmake" <<'EOF'
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
EOF
cmake -S . -B "$build" -DKADRY_TESTS=OFF -DKADRY_BENCH=OFF --graphviz="$build/graph/targets.dot" >/dev/null
python3 - "$build" >"$build/graph/layers.dot" <<'PY'
import os, re, sys
build = sys.argv[1]
text = open(os.path.join(build, "graph", "targets.dot"), encoding="utf-8").read()
names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
edges = set(re.findall(r'"(node\d+)" -> "(node\d+)"', text))

def folder(target):
    """The layer's folder, from the links in its include root; None for other
    targets. The root links the folder itself, or, for a layer with wings of
    its own, each of the folder's entries but the wings."""
    root = os.path.join(build, "include", target)
    for where, dirs, files in os.walk(root):
        links = [entry for entry in sorted(dirs + files) if os.path.islink(os.path.join(where, entry))]
        if len(links) == 1 and os.path.isdir(os.path.join(where, links[0])):
            return os.path.relpath(os.path.join(where, links[0]), root)
        if links:
            return os.path.relpath(where, root)
    return None

layers = {name: folder(name) for name in names.values()}
layers = {name: place for name, place in layers.items() if place}
if not layers:
    sys.exit("architecture: no layer found in " + build)
groups = {}
for name, place in layers.items():
    groups.setdefault(place.split("/")[0], []).append(name)
print('digraph layers {')
print('  label="kadry: each layer and the layers it uses (docs/architecture.sh)"; labelloc=t; fontname="DejaVu Sans";')
print('  node [shape=box, style="rounded,filled", fillcolor="#eef3fb", fontname="DejaVu Sans"];')
print('  edge [color="#55606e"];')
# Every layer in a cluster of its folder, drawn as a box where the folder
# holds several: dot keeps clusters apart, and a layer outside any would
# be drawn over one.
for group, members in sorted(groups.items()):
    frame = 'label="%s/"; style=rounded; color="#9aa7b8"' % group if len(members) > 1 else 'label=""; peripheries=0'
    print('  subgraph "cluster_%s" { %s;' % (group, frame))
    for name in sorted(members):
        print('    "%s" [label="%s/"];' % (name, layers[name]))
    print('  }')
links = {(names.get(source), names.get(target)) for source, target in edges}
for a, b in sorted(link for link in links if link[0] in layers and link[1] in layers):
    print('  "%s" -> "%s";' % (a, b))
print('}')
PY
tred "$build/graph/layers.dot" | dot -Tsvg -o docs/architecture.svg
echo "architecture: docs/architecture.svg drawn from the layers of $build"
