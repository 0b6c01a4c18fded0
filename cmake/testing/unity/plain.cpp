// A source without properties of its own: it goes into the batch with main.cpp.
int Plain() {
  return 1;
}
