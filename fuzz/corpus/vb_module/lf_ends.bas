Attribute VB_Name = "modStock"
Option Explicit

' Helpers shared by the forms
Private Const MAX_ITEMS = 10
Private Declare Function GetTickCount Lib "kernel32" () As Long

Public Function Twice(ByVal n As Long) As Long
    Twice = n * 2
End Function

Public Property Get Limit() As Long
    Limit = MAX_ITEMS
End Property

Private Sub Work(ByVal a As Long, _
                 ByVal b As Long)
    Dim i As Long
    For i = a To b
        Debug.Print i
    Next
End Sub
