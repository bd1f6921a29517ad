Attribute VB_Name = "k"
Option Explicit
Sub X
Private Sub X
Friend Sub X
Public Sub X
Global Sub X
Function X
Private Function X
Friend Property Let X
Public Property Get X
Global Property Set X
Declare X
Public Declare X
Const X
Global Const X
Type X
Private Type X
End Property X
End Function X
End Sub X
End If X
Wend X
