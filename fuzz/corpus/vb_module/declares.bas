Attribute VB_Name = "d"
Private Declare Function A Lib "user32" Alias "AW" () As Long
Public Declare PtrSafe Sub B Lib "KERNEL32.DLL" _
  (ByVal x As Long)
Declare Function C Lib "" ()
Global Declare Sub D Lib gdi32 ()
Private Public Declare Sub E Lib "x" ()
Object = "{0}#1.0#0"; "a.ocx"
