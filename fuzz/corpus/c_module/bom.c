// first
int x;