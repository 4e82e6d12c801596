/*
 * Prints STANDIN_VALUE as a decimal line; it must be an int to match %d.
 */
#include <cstdio>

int main()
{
    std::printf("%d\n", STANDIN_VALUE);
}
