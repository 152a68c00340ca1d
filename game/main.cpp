// Filled in with the terminal program.
int main() { return 0; }
