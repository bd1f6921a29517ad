Attribute VB_Name = "modApi"
Option Explicit

' The Windows functions the application calls
Public Declare Function MessageBox Lib "user32" _
    Alias "MessageBoxA" (ByVal hWnd As Long, ByVal lpText As String, _
    ByVal lpCaption As String, ByVal wType As Long) As Long
Public Declare Sub Sleep Lib "KERNEL32.DLL" (ByVal dwMilliseconds As Long)
#If Win64 Then
Public Declare PtrSafe Function GetWindowLong& Lib "user32" Alias "GetWindowLongPtrA" (ByVal hWnd As LongPtr, ByVal nIndex As Long)
#Else
Public Declare Function GetWindowLong& Lib "user32" Alias "GetWindowLongA" (ByVal hWnd As Long, ByVal nIndex As Long)
#End If
Private Declare Function ZipFile Lib "..\bin\zip32" (ByVal path As String) As Long

Public Sub Pause()
    Sleep 10
End Sub
