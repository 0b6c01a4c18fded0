// The owner of the precompiled header of the test programs (see CMakeLists.txt); it holds no
// code of its own.
int main() { return 0; }
