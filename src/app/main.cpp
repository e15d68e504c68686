#include <cstdio>

int main() {
    std::puts("PLIX " PLIX_VERSION);
    return 0;
}
