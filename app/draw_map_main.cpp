// kadry-draw-map: lays out a story map's DOT text, read from standard input,
// with Graphviz's library and writes it as a picture.
// Usage: kadry-draw-map <format> <file>
//
// `kadry map` starts this program rather than drawing itself: Graphviz keeps
// memory and a font cache that it never frees, its text layout reads the
// freed name of a font when a second context lays out text in the same
// process, and its font machinery starts threads of its own. In a process of
// its own, all of that ends with the process; and the player, which never
// draws maps, starts without loading Graphviz's libraries.
#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Draw(const std::string& dot, const std::string& format, const char* file) {
  const std::unique_ptr<GVC_t, int (*)(GVC_t*)> context(gvContext(), gvFreeContext);
  if (!context) return "Graphviz could not start";
  const std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> graph(agmemread(dot.c_str()), agclose);
  if (!graph) return "Graphviz could not read the map";
  if (gvLayout(context.get(), graph.get(), "dot") != 0) return "Graphviz could not lay the map out";
  std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file, "wb"), std::fclose);
  if (!out) return std::string("cannot write ") + file + ": " + std::strerror(errno);
  const int drawn = gvRender(context.get(), graph.get(), format.c_str(), out.get());
  gvFreeLayout(context.get(), graph.get());
  if (drawn != 0 || std::fclose(out.release()) != 0) return "Graphviz could not write " + format + " to " + file;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kadry-draw-map <format> <file> < map.dot\n";
    ::_exit(2);
  }
  const std::string dot{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const std::optional<std::string> failure = Draw(dot, argv[1], argv[2]);
  if (failure) std::cerr << *failure;
  // Graphviz's memory goes with the process: nothing is left to free, and a
  // leak checker would only list what the library keeps.
  ::_exit(failure ? 1 : 0);
}
