VERSION 5.00
Begin VB.UserControl Gauge 
   ClientHeight    =   600
   Begin VB.PictureBox picBar 
      Begin VB.Label lblValue 
      End
   End
   Begin VB.Timer tmrTick 
   End
End
Attribute VB_Name = "Gauge"
Option Explicit
Private Sub tmrTick_Timer()
    lblValue.Caption = ""
End Sub
