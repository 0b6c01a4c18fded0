// A source that compiles only with its own compile flags.
#ifndef OWN_FLAGS
#error "compiled without its own property: batched with the others"
#endif

int WithFlags() {
  return 8;
}
