Attribute VB_Name = "m"
Sub Main()
End Sub