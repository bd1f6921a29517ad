VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Object = "{F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0"; "COMDLG32.OCX"
Object = "*\A..\Controls\Controls.vbp"
Begin VB.Form frmMain 
   Caption         =   "Main"
   BeginProperty Font 
      Name            =   "Tahoma"
   EndProperty
   Begin VB.Frame fraOptions 
      Caption         =   "Options"
      Begin VB.CheckBox chkFast 
         Caption         =   "Fast"
      End
      Begin VB.CommandButton cmdGo 
         Index           =   0
      End
      Begin VB.CommandButton cmdGo 
         Index           =   1
      End
   End
   Begin MSComctlLib.ListView lvwItems 
      BeginProperty ColumnHeaders {0713E8C7-850A-101B-AFC0-4210102A8DA7} 
         NumItems        =   0
      EndProperty
   End
   Begin MSComDlg.CommonDialog dlgOpen 
   End
   Begin Controls.Gauge ctlGauge 
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuExit 
         Caption         =   "E&xit"
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_Creatable = False
Option Explicit

Private Declare Function GetTickCount Lib "kernel32" () As Long

Private Sub cmdGo_Click(Index As Integer)
    Caption = CStr(GetTickCount)
End Sub
