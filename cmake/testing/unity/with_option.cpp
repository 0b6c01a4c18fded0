// A source that compiles only with its own compile option.
#ifndef OWN_OPTION
#error "compiled without its own property: batched with the others"
#endif

int WithOption() {
  return 4;
}
