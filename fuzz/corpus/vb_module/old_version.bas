VERSION 2.00
Sub Main ()
    x = 1
End Sub
