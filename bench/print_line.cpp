// The floor for a one-shot command: a C++ program that starts, prints one line and exits.
#include <iostream>

int main() {
    std::cout << R"({"event":"baseline"})" << '\n';
    return 0;
}
