#include <cstdio>
int main() { std::puts("riftrooms"); return 0; }
