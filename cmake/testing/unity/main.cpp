// The program of the batching test: each source gives its number, and the sum shows that every
// source was compiled once.
int Plain();
int WithDefinition();
int WithOption();
int WithFlags();
int WithInclude();

int main() {
  return Plain() + WithDefinition() + WithOption() + WithFlags() + WithInclude() == 31 ? 0 : 1;
}
