// Gives one function that takes nothing and returns zero.
int host()
{
    return 0;
}
