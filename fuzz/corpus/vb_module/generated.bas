Attribute VB_Name = "modGen"
Option Explicit

' Procedure 1 of modGen
Private Sub Work1()
    Dim i As Long
    i = i + 9: Debug.Print "modGen", i

    i = i + 4: Debug.Print "modGen", i
    i = i + 3: Debug.Print "modGen", i
    ' step
    i = i + 4: Debug.Print "modGen", i
    i = i + 2: Debug.Print "modGen", i
    i = i + 1: Debug.Print "modGen", i
    i = i + 7: Debug.Print "modGen", i
    i = i + 7: Debug.Print "modGen", i
    ' step
    i = i + 3: Debug.Print "modGen", i
    i = i + 8: Debug.Print "modGen", i
    ' step

    i = i + 4: Debug.Print "modGen", i
    i = i + 3: Debug.Print "modGen", i
    i = i + 5: Debug.Print "modGen", i
    i = i + 4: Debug.Print "modGen", i
    i = i + 4: Debug.Print "modGen", i
    ' step
    i = i + 4: Debug.Print "modGen", i
    i = i + 7: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i
    i = i + 3: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i
    i = i + 1: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i

    i = i + 5: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i
    ' step
    i = i + 3: Debug.Print "modGen", i

    i = i + 1: Debug.Print "modGen", i
End Sub

' Procedure 2 of modGen
Private Sub Work2()
    Dim i As Long
    i = i + 9: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i
    i = i + 1: Debug.Print "modGen", i
    i = i + 3: Debug.Print "modGen", i
    i = i + 4: Debug.Print "modGen", i
    ' step
    If i > 3 Then i = 0
    i = i + 8: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i
    i = i + 5: Debug.Print "modGen", i
    i = i + 2: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i
    i = i + 1: Debug.Print "modGen", i
    i = i + 2: Debug.Print "modGen", i
    If i > 3 Then i = 0
    i = i + 6: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i
    i = i + 9: Debug.Print "modGen", i

    i = i + 5: Debug.Print "modGen", i
    ' step

    ' step
    i = i + 8: Debug.Print "modGen", i
    ' step

    i = i + 9: Debug.Print "modGen", i
    i = i + 1: Debug.Print "modGen", i
    If i > 3 Then i = 0
    i = i + 5: Debug.Print "modGen", i
    i = i + 7: Debug.Print "modGen", i
    ' step
    i = i + 1: Debug.Print "modGen", i
    i = i + 6: Debug.Print "modGen", i
    i = i + 3: Debug.Print "modGen", i
    i = i + 3: Debug.Print "modGen", i
    i = i + 7: Debug.Print "modGen", i
    ' step
    i = i + 3: Debug.Print "modGen", i
End Sub

