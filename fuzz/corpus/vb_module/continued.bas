Attribute VB_Name = "m"
' a comment _
goes on
Private Sub Work(ByVal a As Long, _

Loop Until i = 10
NextIndex = 1
Public Static Function F()
End With
x = 1 _	 
  y
Sub
End Type
