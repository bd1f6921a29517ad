Option Explicit
Dim a

Sub Main()
