VERSION 5.00
Begin VB.Form frmStock
   Caption         =   "frmStock"
   ClientHeight    =   3195
   ClientWidth     =   4680

   Begin VB.CommandButton cmdOK
      Caption         =   "OK"
   End
End
Attribute VB_Name = "frmStock"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Option Explicit

Private Sub cmdOK_Click()
    ' Close the form
    Unload Me
End Sub

Private Sub Form_Load()
    Me.Caption = "Ready"
End Sub
