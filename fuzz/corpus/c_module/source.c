/* util.c: part of the sample tool */
#include <stdio.h>

// Adds two numbers.
static int add(int a, int b)
{
    return a + b;
}

int run(void)
{
    int total = 0;
    for (int i = 0; i < 10; ++i) {
        total = add(total, i);
    }
    /* report */
    printf("%d\n", total);
    return 0;
};
