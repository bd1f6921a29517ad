/* demo module
shows the counting */
#include demo.h

struct point {
int x;
};

int twice(int n)
{
return n * 2; // doubled
}
// end
