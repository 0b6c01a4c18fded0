// A source that compiles only with its own compile definition.
#ifndef OWN_DEFINITION
#error "compiled without its own property: batched with the others"
#endif

int WithDefinition() {
  return 2;
}
