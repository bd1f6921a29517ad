/* never closed

{
}
