#include <cstdio>

int main() {
    std::puts("Emberwild");
    return 0;
}
